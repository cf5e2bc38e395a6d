#pragma once

#include <vector>

// An 8-bit coverage image (0 empty .. 255 full), e.g. rendered text.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> value;

    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return value[y * width + x];
    }
};
