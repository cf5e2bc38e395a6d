#pragma once

#include <vector>

// A one-bit font ready for the data file: one glyph per character from
// `first`, each `height` rows of ((width + 7) / 8) bytes, high bit leftmost.
struct MonoFont {
    struct Glyph {
        int width = 0;
        std::vector<unsigned char> bits;
    };
    int first = 32;
    int height = 0;
    std::vector<Glyph> glyphs;
};
