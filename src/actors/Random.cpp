#include "actors/Random.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace {
// A 15-bit draw as the classic generator gives, scaled into [lo, hi).
int scale(int r, double lo, double hi) {
    const double t = std::trunc(r * (hi - lo) * (1.0 / 32768));
    return static_cast<int>(t + lo);
}
}  // namespace

int randomRange(double lo, double hi) {
    int r = std::rand();
    // The game expects the classic 15-bit generator; glibc's is 31 bits wide,
    // so its upper 15 bits stand in.
    if constexpr (RAND_MAX > 32767) r = (r >> 16) & 0x7FFF;
    return scale(r, lo, hi);
}

int pictureRandomRange(double lo, double hi) {
    static std::minstd_rand picture;
    return scale(static_cast<int>((picture() >> 15) & 0x7FFF), lo, hi);
}
