#pragma once

// The game's one random-number function: a whole number from lo up to, but
// not including, hi (for lo > hi: from hi + 1 up to lo). Exactly one rand()
// call per use, so a fixed seed replays a game.
int randomRange(double lo, double hi);

// The same for the picture alone (the beer buzz's shake and flicker), from a
// generator of its own: however many frames are drawn, the game's rolls
// depend only on its seed and its input.
int pictureRandomRange(double lo, double hi);
