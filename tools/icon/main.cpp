// Writes the desktop icon: wobbin_icon <size> <out.png>
// The game's bubble, drawn by the same code as its sprite at the icon's own
// size, so every size is sharp; magic pink becomes transparent.
#include <allegro.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Art.h"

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

    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    const int mask = bitmap_mask_color(icon);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            const int c = getpixel(icon, x, y);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            if (c == mask) continue;  // stays transparent black
            p[0] = static_cast<unsigned char>(getr16(c));
            p[1] = static_cast<unsigned char>(getg16(c));
            p[2] = static_cast<unsigned char>(getb16(c));
            p[3] = 255;
        }
    }
    destroy_bitmap(icon);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], image.message);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
