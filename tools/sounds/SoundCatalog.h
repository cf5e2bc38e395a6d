#pragma once

#include "sounds/Track.h"

// Which sound fills which of the game's 26 slots, levelled and ready to write.
namespace catalog {

constexpr int kSlotCount = 26;
constexpr int kMusicSlot = 19;
constexpr int kPowerLoopSlot = 1;
// Every sound peaks at -3 dBFS: loud enough, with room for the mixer to add them up.
constexpr float kPeak = 0.7079458f;

// Loops must not be faded at their ends; everything else is.
bool isLoop(int slot);
Track sound(int slot);

}  // namespace catalog
