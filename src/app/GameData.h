#pragma once

#include <allegro.h>

#include <cstdint>

// The loaded "data/wobbin.dat": 57 objects addressed by position.
extern DATAFILE* gameData;
// The 64-bit FNV-1a hash of its bytes, which a recording names, since the
// sprites' sizes are part of the rules (0 until loadGameData loads one).
extern std::uint64_t gameDataDigest;

namespace entry {
constexpr int kCount = 57;

// Fonts.
constexpr int kFontText = 4;    // menu items, messages, in-game display
constexpr int kFontTitle = 8;   // screen titles, large numbers
constexpr int kFontSmall = 45;  // title card, "press ENTER", instructions

// The music: handed to the sound layer from this offset with this length.
constexpr int kMusic = 32;
constexpr int kMusicOffset = 480;
constexpr int kMusicLength = 286090;

// Object type of every entry, in file order.
extern const int kTypes[kCount];
// The data entry behind each of the 26 sound slots.
extern const int kSoundSlotEntry[26];
// The entry behind each of the 28 sprite handles.
extern const int kSpriteEntry[28];
}  // namespace entry

// Checks a loaded data file against the entry table. Returns nullptr when it
// matches, else a short description of the first problem found.
const char* describeGameDataProblem(const DATAFILE* data);

inline FONT* gameFont(int index) { return static_cast<FONT*>(gameData[index].dat); }
