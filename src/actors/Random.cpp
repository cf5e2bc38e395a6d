#include "actors/Random.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace {
// The generator's 31 words of state and its two taps, three words apart.
constexpr int kWords = 31;
constexpr int kGap = 3;
std::uint32_t state[kWords];
int front = kGap;
int rear = 0;

// A 15-bit draw as the classic generator gives, scaled into [lo, hi).
int scale(int r, double lo, double hi) {
    const double t = std::trunc(r * (hi - lo) * (1.0 / 32768));
    return static_cast<int>(t + lo);
}

// Unseeded, the sequence is the one seed 1 gives, as the library's is.
bool seeded = false;

std::minstd_rand picture;
}  // namespace

void seedRandom(unsigned seed) {
    // The words are filled by the minimal standard generator (16807 times
    // the last, modulo 2^31 - 1, computed without overflow), then the first
    // 310 numbers are thrown away.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    state[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < kWords; i++) {
        const std::int64_t hi = word / 127773;
        const std::int64_t lo = word % 127773;
        word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        state[i] = static_cast<std::uint32_t>(word);
    }
    front = kGap;
    rear = 0;
    seeded = true;
    for (int i = 0; i < 10 * kWords; i++) nextRandom();
}

int nextRandom() {
    if (!seeded) seedRandom(1);
    state[front] += state[rear];
    const int result = static_cast<int>(state[front] >> 1);
    front = (front + 1) % kWords;
    rear = (rear + 1) % kWords;
    return result;
}

int randomRange(double lo, double hi) {
    // The game expects the classic 15-bit generator: the upper 15 of the 31
    // bits stand in.
    return scale((nextRandom() >> 16) & 0x7FFF, lo, hi);
}

int pictureRandomRange(double lo, double hi) {
    return scale(static_cast<int>((picture() >> 15) & 0x7FFF), lo, hi);
}

void seedPictureRandom(unsigned seed) { picture.seed(seed); }
