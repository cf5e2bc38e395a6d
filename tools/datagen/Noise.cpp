/*
 * Value noise: lattice hashes the seed with one integer grid point into 0..1, and at blends the
 * four grid points around a sample with eased weights. Grid indices wrap, so the pattern repeats
 * with the picture's period.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

float Noise::lattice(int x, int y) const {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^ (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise::at(float x, float y, float scale) const {
    // The lattice repeats with the picture: period in pixels / spacing.
    const int nx = px > 0 ? std::max(1, static_cast<int>(std::lround(px / scale))) : 1 << 20;
    const int ny = py > 0 ? std::max(1, static_cast<int>(std::lround(py / scale))) : 1 << 20;
    // The spacing splits the period into whole cells: a period of 125 with scale 22 gives nx = 6
    // and a spacing of about 20.8 px.
    const float fx = x / (px > 0 ? static_cast<float>(px) / nx : scale);
    const float fy = y / (py > 0 ? static_cast<float>(py) / ny : scale);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Keeps negative indices in range: -1 with n = 6 gives 5.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const float a = lattice(wrap(x0, nx), wrap(y0, ny)), b = lattice(wrap(x0 + 1, nx), wrap(y0, ny));
    const float c = lattice(wrap(x0, nx), wrap(y0 + 1, ny)), d = lattice(wrap(x0 + 1, nx), wrap(y0 + 1, ny));
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
