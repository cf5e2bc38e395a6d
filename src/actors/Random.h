#pragma once

// The game's one generator of random numbers, the same on every platform:
// the additive feedback generator of the GNU C library's rand() and srand(),
// reproduced exactly, so a seed gives the same rolls wherever the game runs
// (and the games recorded on Linux keep their results).

// Starts the sequence from a seed, as srand(seed) does.
void seedRandom(unsigned seed);
// The next number of the sequence, from 0 to kRandomMax, as rand() gives.
int nextRandom();
constexpr int kRandomMax = 2147483647;

// A whole number from lo up to, but not including, hi (for lo > hi: from
// hi + 1 up to lo). Exactly one nextRandom() call per use, so a fixed seed
// replays a game.
int randomRange(double lo, double hi);

// The same for the picture alone (the beer buzz's shake and flicker), from a
// generator of its own: however many frames are drawn, the game's rolls
// depend only on its seed and its input.
int pictureRandomRange(double lo, double hi);
// Starts the picture's sequence again from a seed; tests do, so that what
// the tests before them drew does not change their pictures.
void seedPictureRandom(unsigned seed);
