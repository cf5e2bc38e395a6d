#pragma once

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "play/PlayFixture.h"
#include "sound/SoundBank.h"
#include "support/KeyScript.h"

// The play fixture plus what the end screens need: the backdrop bitmap,
// sprites of their real sizes with one colour per strip cell, a keyboard
// driver for scancode_to_ascii, a folder of its own for "data/high.dat",
// a table of ten scores (10000 down to 1000) and a record of every sound
// the game asks for.
class EndScreenFixture : public PlayFixture {
protected:
    // Data-file entries the end screens draw.
    static constexpr int kAwardStrip = 0;
    static constexpr int kPowerupStrip = 39;
    static constexpr int kTurningSprite = 49;
    static constexpr int kWaveStrip = 54;
    static constexpr int kEndFrontSprite = 56;

    void SetUp() override {
        PlayFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("wobbin_end_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        oldDir = std::filesystem::current_path();
        std::filesystem::current_path(dir);

        display.backdrop = create_bitmap(800, 600);
        clear_bitmap(display.backdrop);
        // Without a driver Allegro's scancode_to_ascii crashes; a driver with
        // no functions makes it use Allegro's own US key table.
        keyboard_driver = &noKeyboard;

        stripOfCells(kAwardStrip, 5, 32, 32);
        stripOfCells(kPowerupStrip, 7, 32, 32);
        stripOfCells(kWaveStrip, 2, 50, 125);
        stripOfCells(kTurningSprite, 1, 200, 200);
        stripOfCells(kEndFrontSprite, 1, 100, 100);
        display.loadSprites();

        fillTable();
        setPlayWatcher([this](int slot, int loop) { sounds.push_back({slot, loop}); });
        beerUnlocked = 0;
        game.madeHighScore = 0;
    }

    void TearDown() override {
        setPlayWatcher({});
        keyboard_driver = nullptr;
        destroy_bitmap(display.backdrop);
        display.backdrop = nullptr;
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
        for (int i = 0; i < 10; i++) game.highScores[i] = HighScoreEntry();
        game.beerRecordScore = 1000;
        std::memset(game.beerRecordName, 0, sizeof game.beerRecordName);
        std::strcpy(game.beerRecordName, "Quorran the Great");
        game.madeHighScore = 0;
        game.beerActive = 0;
        beerUnlocked = 0;
        PlayFixture::TearDown();
    }

    // Place i holds "old<i>" with 1000 * (10 - i) points and award i % 5.
    static void fillTable() {
        for (int i = 0; i < 10; i++) {
            HighScoreEntry& e = game.highScores[i];
            e = HighScoreEntry();
            std::snprintf(e.name, sizeof e.name, "old%d", i);
            e.score = 1000 * (10 - i);
            e.awards[i % 5] = 1;
        }
    }

    // The colour of cell n (from 1) of a strip made by the fixture.
    static int cellColour(int index, int n) { return makecol(8 * n, 4 * index, 255 - 8 * n); }

    // Whether a sound was asked for (loop -1: either way).
    bool played(int slot, int loop = -1) const {
        for (const auto& s : sounds)
            if (s.first == slot && (loop == -1 || s.second == loop)) return true;
        return false;
    }

    // Whether the pixels of one colour in the text's box (and a margin
    // beside it) are exactly those of the text drawn at (x, y) in that
    // colour, centred on x or starting at x.
    static bool showsText(BITMAP* b, FONT* f, const char* text, int x, int y, int colour,
                          bool centred = true) {
        const int w = text_length(f, text);
        const int left = std::max(0, (centred ? x - w / 2 : x) - 4);
        const int right = std::min(b->w, left + w + 8);
        BITMAP* expected = create_bitmap(b->w, b->h);
        clear_bitmap(expected);
        if (centred)
            textout_centre_ex(expected, f, text, x, y, colour, -1);
        else
            textout_ex(expected, f, text, x, y, colour, -1);
        bool same = countColour(expected, left, y, right, y + text_height(f), colour) > 0;
        for (int py = y; py < y + text_height(f) && same; py++)
            for (int px = left; px < right && same; px++)
                same = (pixel(b, px, py) == colour) == (pixel(expected, px, py) == colour);
        destroy_bitmap(expected);
        return same;
    }

    // Whether a 32x32 icon of one colour stands exactly at (x, y); an icon
    // is never drawn in part, so its centre tells a gap.
    static bool iconAt(BITMAP* b, int x, int y, int colour) {
        const bool inside = pixel(b, x, y) == colour && pixel(b, x + 31, y + 31) == colour;
        const bool edges = pixel(b, x - 1, y) != colour && pixel(b, x, y - 1) != colour &&
                           pixel(b, x + 32, y + 31) != colour && pixel(b, x + 31, y + 32) != colour;
        return inside && edges;
    }

    static int countColour(BITMAP* b, int x0, int y0, int x1, int y1, int colour) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += pixel(b, x, y) == colour;
        return n;
    }

    std::vector<std::pair<int, int>> sounds;  // slot, loop
    KEYBOARD_DRIVER noKeyboard = {};

private:
    // Replaces a data-file bitmap with a strip of cells, each one colour.
    void stripOfCells(int index, int cells, int w, int h) {
        BITMAP* strip = create_bitmap(cells * w, h);
        for (int n = 1; n <= cells; n++)
            rectfill(strip, (n - 1) * w, 0, n * w - 1, h - 1, cellColour(index, n));
        destroy_bitmap(static_cast<BITMAP*>(gameData[index].dat));
        gameData[index].dat = strip;
    }

    std::filesystem::path dir, oldDir;
};
