// Draws every picture and font of a data file onto one sheet for a person to
// look at, and optionally a mock 800x600 ocean scene that shows how the
// tiles join: wobbin_contact_sheet <wobbin.dat> <out.png> [scene.png]
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "SavePng.h"

namespace {

BITMAP* sprite(DATAFILE* data, int entry) { return static_cast<BITMAP*>(data[entry].dat); }

// Frame n (from 1) of a strip, the way the game draws it.
void frame(BITMAP* dest, BITMAP* strip, int n, int x, int y, int w, int h) {
    masked_blit(strip, dest, (n - 1) * w, 0, x, y, w, h);
}

// Roughly the game's opening picture: walls, side columns, floor, kelp, fish.
BITMAP* drawScene(DATAFILE* data) {
    BITMAP* scene = create_bitmap(800, 600);
    clear_to_color(scene, makecol(24, 24, 120));
    for (int layer = 3; layer >= 1; layer--)
        for (int y = -125; y < 600; y += 125) {
            frame(scene, sprite(data, 36), layer, 89 - 8 * (3 - layer), y + 40 * layer, 35, 125);
            frame(scene, sprite(data, 36), layer + 3, 676 + 8 * (3 - layer), y + 40 * layer, 35, 125);
        }
    const int leftLooks[5] = {1, 2, 3, 4, 2};
    for (int k = 0; k < 5; k++) {
        frame(scene, sprite(data, 53), leftLooks[k], 0, k * 125 - 100, 125, 125);
        frame(scene, sprite(data, 53), leftLooks[4 - k] + 4, 675, k * 125 - 100, 125, 125);
    }
    for (int x = 0; x < 800; x += 100) frame(scene, sprite(data, 42), 1, x, 550, 100, 50);
    // A kelp column of six tiles and a row of five from the left wall.
    const int column[6] = {1, 2, 4, 3, 3, 6};
    for (int i = 0; i < 6; i++) frame(scene, sprite(data, 43), column[i], 300, 530 - 32 * i, 32, 32);
    const int row[5] = {12, 13, 15, 14, 17};
    for (int i = 0; i < 5; i++) frame(scene, sprite(data, 43), row[i], 92 + 32 * i, 200, 32, 32);
    frame(scene, sprite(data, 14), 4, 130, 500, 64, 64);
    frame(scene, sprite(data, 51), 1, 420, 490, 57, 69);
    frame(scene, sprite(data, 7), 1, 450, 300, 66, 64);
    frame(scene, sprite(data, 52), 6, 250, 380, 64, 46);
    frame(scene, sprite(data, 31), 2, 560, 120, 74, 77);
    frame(scene, sprite(data, 39), 5, 400, 150, 32, 32);
    masked_blit(sprite(data, 9), scene, 0, 0, 370, 400, 64, 64);
    frame(scene, sprite(data, 13), 1, 250, 40, 300, 59);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <wobbin.dat> <out.png> [scene.png]\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(16);
    DATAFILE* data = load_datafile(argv[1]);
    if (!data) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    const int width = 1280;
    BITMAP* sheet = create_bitmap(width, 1700);
    // Sea blue behind the pictures shows where they are transparent.
    clear_to_color(sheet, makecol(30, 70, 140));
    int x = 4, y = 4, rowHeight = 0;
    for (int i = 0; data[i].type != DAT_END; i++) {
        if (data[i].type != DAT_BITMAP) continue;
        BITMAP* bmp = static_cast<BITMAP*>(data[i].dat);
        const int w = std::max(bmp->w, 30), h = bmp->h + 12;
        if (x + w > width - 4) {
            x = 4;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        textprintf_ex(sheet, font, x, y, makecol(255, 255, 0), -1, "%d", i);
        masked_blit(bmp, sheet, 0, 0, x, y + 10, bmp->w, bmp->h);
        x += w + 8;
        rowHeight = std::max(rowHeight, h);
    }
    y += rowHeight + 10;
    const char* sample = "The quick brown fox jumps over 1234567890 lazy dogs! score: life x";
    const int fonts[3] = {8, 4, 45};
    for (int f : fonts) {
        FONT* fnt = static_cast<FONT*>(data[f].dat);
        textprintf_ex(sheet, font, 4, y, makecol(255, 255, 0), -1, "font %d, height %d", f, text_height(fnt));
        textout_ex(sheet, fnt, sample, 9, y + 13, makecol(0, 0, 0), -1);
        textout_ex(sheet, fnt, sample, 4, y + 10, makecol(255, 255, 224), -1);
        y += text_height(fnt) + 16;
    }
    std::string problem = savePng(sheet, argv[2], false);
    destroy_bitmap(sheet);
    if (problem.empty() && argc == 4) {
        BITMAP* scene = drawScene(data);
        problem = savePng(scene, argv[3], false);
        destroy_bitmap(scene);
    }
    if (!problem.empty()) std::fprintf(stderr, "cannot write a picture: %s\n", problem.c_str());
    unload_datafile(data);
    return problem.empty() ? 0 : 1;
}
