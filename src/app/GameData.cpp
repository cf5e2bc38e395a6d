/*
 * Holds the loaded data file and the hash of its bytes, the type expected at each of its 57
 * positions, the maps from sound slots and sprite handles to positions, and the check that a
 * loaded datafile matches the table. The check tests the object count, then each object's type and
 * non-null payload in order, then the music object's length, and stops at the first problem it
 * finds.
 */
#include "app/GameData.h"

#include <cstdio>

DATAFILE* gameData = nullptr;
std::uint64_t gameDataDigest = 0;

namespace entry {
namespace {
constexpr int B = DAT_BITMAP;
constexpr int D = DAT_DATA;
constexpr int F = DAT_FONT;
}  // namespace

const int kTypes[kCount] = {
    B, D, D, D, F, B, D, B, F, B,  //  0..9
    D, B, D, B, B, D, D, B, B, B,  // 10..19
    D, D, D, D, D, B, D, D, B, B,  // 20..29
    D, B, D, D, D, D, B, D, D, B,  // 30..39
    D, B, B, B, B, F, B, B, D, B,  // 40..49
    D, B, B, B, B, D, B,           // 50..56
};

const int kSoundSlotEntry[26] = {
    40, 21, 37, 24, 38, 1,  50, 10, 34, 55, 16, 48, 23,
    22, 30, 26, 6,  12, 35, 32, 3,  33, 20, 27, 2,  15,
};

const int kSpriteEntry[28] = {
    9, 43, 51, 7, 17, 18, 19, 53, 28, 42, 13, 41, 39, 29,
    5, 36, 54, 56, 0, 11, 14, 31, 46, 25, 47, 44, 52, 49,
};
}  // namespace entry

const char* describeGameDataProblem(const DATAFILE* data) {
    // Static, so the returned text outlives the call, but the next failed call overwrites it.
    static char problem[96];
    if (!data) return "the file is missing or cannot be read";
    int count = 0;
    while (data[count].type != DAT_END) count++;
    if (count != entry::kCount) {
        std::snprintf(problem, sizeof problem, "it holds %d objects instead of %d", count,
                      entry::kCount);
        return problem;
    }
    for (int i = 0; i < entry::kCount; i++) {
        if (data[i].type != entry::kTypes[i] || !data[i].dat) {
            std::snprintf(problem, sizeof problem, "object %d is not of the expected type", i);
            return problem;
        }
    }
    // The music span is 480 + 286090 = 286570 bytes, so a shorter object fails here.
    if (data[entry::kMusic].size < entry::kMusicOffset + entry::kMusicLength)
        return "the music object is too short";
    return nullptr;
}
