#pragma once

#include <cstdint>

// Smooth value noise that repeats every periodX pixels across and periodY
// down (0: no repeat that way), so textures built from it tile without seams.
class Noise {
public:
    Noise(std::uint32_t seed, int periodX, int periodY) : seed(seed), px(periodX), py(periodY) {}
    // About 0..1; `scale` is the lattice spacing in pixels.
    float at(float x, float y, float scale) const;

private:
    float lattice(int x, int y) const;
    std::uint32_t seed;
    int px, py;
};
