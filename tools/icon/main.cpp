// Writes the desktop icon: wobbin_icon <size> <out.png>, or the Windows
// program's icon: wobbin_icon --ico <out.ico> <size>...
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
}  // namespace

int main(int argc, char** argv) {
    // "<size> <out.png>" or "--ico <out.ico> <size>...": the file is argv[2] either way.
    const bool ico = argc >= 4 && std::strcmp(argv[1], "--ico") == 0;
    std::vector<int> sizes;
    for (int i = ico ? 3 : 1; i < (ico ? argc : 2); i++) sizes.push_back(sizeFrom(argv[i], ico ? 256 : 1024));
    if ((!ico && argc != 3) || sizes.empty() || std::count(sizes.begin(), sizes.end(), 0) > 0) {
        std::fprintf(stderr, "usage: %s <size 16..1024> <out.png>\n       %s --ico <out.ico> <size 16..256>...\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    set_color_depth(16);
    const char* out = argv[2];
    std::string problem;
    if (ico) {
        problem = writeIco(out, sizes);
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
