// Writes the desktop icon: wobbin_icon <size> <out.png>, the Windows
// program's icon: wobbin_icon --ico <out.ico> <size>..., or the icon a
// launcher may cut to its own shape: wobbin_icon --maskable <size> <out.png>.
// The game's bubble, drawn by the same code as its sprite at the icon's own
// size, so every size is sharp; magic pink becomes transparent.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Art.h"
#include "SavePng.h"

namespace {
// A size from 16 to `largest`, or 0.
int sizeFrom(const char* text, int largest) {
    const int size = std::atoi(text);
    return size >= 16 && size <= largest ? size : 0;
}

void put16(std::vector<unsigned char>& out, unsigned v) {
    for (int i = 0; i < 2; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put32(std::vector<unsigned char>& out, unsigned v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// An .ico file of PNG images, one a size: the header, a 16-byte entry for
// each image (a width and height of 0 mean 256), then the images.
std::string writeIco(const char* path, const std::vector<int>& sizes) {
    std::vector<std::vector<unsigned char>> images;
    for (int size : sizes) {
        BITMAP* icon = art::bubbleIcon(size);
        images.emplace_back();
        const std::string problem = encodePng(icon, true, images.back());
        destroy_bitmap(icon);
        if (!problem.empty()) return problem;
    }
    std::vector<unsigned char> file;
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<unsigned>(sizes.size()));
    unsigned offset = static_cast<unsigned>(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); i++) {
        const unsigned char side = static_cast<unsigned char>(sizes[i] >= 256 ? 0 : sizes[i]);
        file.insert(file.end(), {side, side, 0, 0});
        put16(file, 1);
        put16(file, 32);
        put32(file, static_cast<unsigned>(images[i].size()));
        put32(file, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return std::strerror(errno);
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !written) {
        std::remove(path);
        return "write failed";
    }
    return "";
}

// The bubble in the deep water, opaque to the edges: a launcher cuts such an
// icon to a circle, a squircle or a rounded square, keeping only the middle
// circle of 80% of its side for certain. The bubble's 60% stays inside that.
BITMAP* maskableIcon(int size) {
    BITMAP* icon = create_bitmap(size, size);
    // The water's own blues, from the deep (32, 32, 110) at the bottom to a
    // little nearer the surface at the top.
    for (int y = 0; y < size; y++) {
        const int b = 150 - 40 * y / (size - 1);
        hline(icon, 0, y, size - 1, makecol16(b / 5 + 10, b / 5 + 10, b));
    }
    const int side = size * 64 / 100;  // a bubble of radius 30/64 of its bitmap: 30% of the icon
    BITMAP* bubble = art::bubbleIcon(side);
    masked_blit(bubble, icon, 0, 0, (size - side) / 2, (size - side) / 2, side, side);
    destroy_bitmap(bubble);
    return icon;
}
}  // namespace

int main(int argc, char** argv) {
    // "<size> <out.png>", "--maskable <size> <out.png>" or "--ico <out.ico> <size>...".
    const bool ico = argc >= 4 && std::strcmp(argv[1], "--ico") == 0;
    const bool maskable = argc == 4 && std::strcmp(argv[1], "--maskable") == 0;
    std::vector<int> sizes;
    if (ico) {
        for (int i = 3; i < argc; i++) sizes.push_back(sizeFrom(argv[i], 256));
    } else if (maskable || argc == 3) {
        sizes.push_back(sizeFrom(argv[maskable ? 2 : 1], 1024));
    }
    if (sizes.empty() || std::count(sizes.begin(), sizes.end(), 0) > 0) {
        std::fprintf(stderr,
                     "usage: %s <size 16..1024> <out.png>\n       %s --maskable <size 16..1024> <out.png>\n"
                     "       %s --ico <out.ico> <size 16..256>...\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    set_color_depth(16);
    const char* out = argv[maskable ? 3 : 2];
    std::string problem;
    if (ico) {
        problem = writeIco(out, sizes);
    } else if (maskable) {
        BITMAP* icon = maskableIcon(sizes[0]);
        problem = savePng(icon, out, false);
        destroy_bitmap(icon);
    } else {
        BITMAP* icon = art::bubbleIcon(sizes[0]);
        problem = savePng(icon, out, true);
        destroy_bitmap(icon);
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "cannot write %s: %s\n", out, problem.c_str());
        return 1;
    }
    return 0;
}
