// Writes the desktop icon: wobbin_icon <size> <out.png>
// The game's bubble, drawn by the same code as its sprite at the icon's own
// size, so every size is sharp; magic pink becomes transparent.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Art.h"
#include "SavePng.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s <size 16..1024> <out.png>\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    set_color_depth(16);
    BITMAP* icon = art::bubbleIcon(size);

    const std::string problem = savePng(icon, argv[2], true);
    destroy_bitmap(icon);
    if (!problem.empty()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], problem.c_str());
        return 1;
    }
    return 0;
}
