#pragma once

#include <gtest/gtest.h>

#include "actors/Random.h"

// Seeds that make the game's next random rolls the ones a test needs, and a
// count of the rolls a step took.

// The first seed from which the wish, making the rolls the game would make,
// comes true.
template <typename Wish>
unsigned seedWhere(Wish wish) {
    for (unsigned seed = 1; seed < 4000000; seed++) {
        seedRandom(seed);
        if (wish()) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 1;
}

// How many nextRandom() calls were made since seedRandom(seed).
inline int rollsTaken(unsigned seed) {
    const int next = nextRandom();
    seedRandom(seed);
    for (int n = 0; n < 1000; n++)
        if (nextRandom() == next) return n;
    return -1;
}
