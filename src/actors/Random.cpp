#include "actors/Random.h"

#include <cmath>
#include <cstdlib>

int randomRange(double lo, double hi) {
    int r = std::rand();
    // The game expects the classic 15-bit generator; glibc's is 31 bits wide,
    // so its upper 15 bits stand in.
    if constexpr (RAND_MAX > 32767) r = (r >> 16) & 0x7FFF;
    const double t = std::trunc(r * (hi - lo) * (1.0 / 32768));
    return static_cast<int>(t + lo);
}
