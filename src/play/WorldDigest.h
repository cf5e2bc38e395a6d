#pragma once

#include <cstdint>

// A 64-bit hash of everything the rules read and write: the World, the
// Game's play fields that rules use, this game's actor records and the laser
// shots in flight. What only the picture uses (the parallax, the score
// change on show, the start prompt's blink, where actors were last drawn)
// is left out, so drawing more or fewer frames never changes it. Two runs of
// a game from the same seed and input have equal digests at every tick.
std::uint64_t worldDigest();
