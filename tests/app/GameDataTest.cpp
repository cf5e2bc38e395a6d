/*
 * Checks the data-file entry table, the messages describeGameDataProblem gives for each kind of
 * bad file, and how Display::loadSprites picks sprite handles and frame offsets out of a loaded
 * file. FakeData builds an object list in memory that follows entry::kTypes and ends with DAT_END,
 * with a separate bitmap for each bitmap entry. Each problem test damages one copy in one place.
 * The sprite test sets the shared gameData and display state and clears both at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/Display.h"
#include "app/GameData.h"

namespace {

// A data file built in memory with the table's types, each bitmap distinct.
struct FakeData {
    // One object per table entry plus the closing DAT_END; objects.data() is passed wherever a
    // loaded data file is expected.
    std::vector<DATAFILE> objects;
    std::vector<BITMAP*> bitmaps;
    // One buffer backs every DAT_DATA entry; the shortMusic case takes one byte off this length
    // and gets the music error, so this is long enough to pass.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(480 + 286090);

    FakeData() {
        for (int i = 0; i < entry::kCount; i++) {
            DATAFILE d{};
            d.type = entry::kTypes[i];
            if (d.type == DAT_BITMAP) {
                // A fresh 8x8 bitmap per entry keeps every sprite pointer distinct, which the
                // handle test relies on; the destructor frees them.
                bitmaps.push_back(create_bitmap(8, 8));
                d.dat = bitmaps.back();
            } else if (d.type == DAT_FONT) {
                d.dat = font;
            } else {
                d.dat = bytes.data();
                d.size = static_cast<long>(bytes.size());
            }
            objects.push_back(d);
        }
        // The DAT_END entry closes the list, so a DAT_END written earlier shortens the count that
        // describeGameDataProblem reports.
        DATAFILE end{};
        end.type = DAT_END;
        objects.push_back(end);
    }
    ~FakeData() {
        for (BITMAP* b : bitmaps) destroy_bitmap(b);
    }
};

TEST(GameData, TableHasTheRightMix) {
    int bitmaps = 0, fonts = 0, data = 0;
    for (int t : entry::kTypes) {
        bitmaps += t == DAT_BITMAP;
        fonts += t == DAT_FONT;
        data += t == DAT_DATA;
    }
    EXPECT_EQ(bitmaps, 28);
    EXPECT_EQ(fonts, 3);
    EXPECT_EQ(data, 26);
    // Each index list must point only at entries of the matching type, and the set sizes show that
    // neither list names an entry twice.
    for (int e : entry::kSoundSlotEntry) EXPECT_EQ(entry::kTypes[e], DAT_DATA) << e;
    for (int e : entry::kSpriteEntry) EXPECT_EQ(entry::kTypes[e], DAT_BITMAP) << e;
    EXPECT_EQ(std::set<int>(std::begin(entry::kSoundSlotEntry), std::end(entry::kSoundSlotEntry)).size(), 26u);
    EXPECT_EQ(std::set<int>(std::begin(entry::kSpriteEntry), std::end(entry::kSpriteEntry)).size(), 28u);
}

TEST(GameData, ProblemsAreNamed) {
    EXPECT_STREQ(describeGameDataProblem(nullptr), "the file is missing or cannot be read");

    FakeData good;
    EXPECT_EQ(describeGameDataProblem(good.objects.data()), nullptr);

    FakeData shortFile;
    // Ending the list at index 56 leaves 56 objects where 57 are expected.
    shortFile.objects[56].type = DAT_END;
    EXPECT_STREQ(describeGameDataProblem(shortFile.objects.data()), "it holds 56 objects instead of 57");

    FakeData wrongType;
    wrongType.objects[45].type = DAT_BITMAP;
    EXPECT_STREQ(describeGameDataProblem(wrongType.objects.data()), "object 45 is not of the expected type");

    FakeData shortMusic;
    // One byte below the length FakeData gives, so only the music length check fails.
    shortMusic.objects[entry::kMusic].size = 480 + 286089;
    EXPECT_STREQ(describeGameDataProblem(shortMusic.objects.data()), "the music object is too short");
}

TEST(GameData, LoadSpritesTakesTheHandlesAndOffsets) {
    FakeData fake;
    gameData = fake.objects.data();
    // Prefilled with 99, so any offset the load leaves unwritten fails the comparison.
    for (int& o : display.frameOffset) o = 99;
    ASSERT_EQ(display.loadSprites(), 0);

    const int expectedOffset[30] = {0, 0, 0, 4, 3, 2, 4, 4, 0, 0, 0, 0, 0, 2, 0,
                                    3, 0, 0, 0, 0, 0, 0, 2, 4, 2, 3, 4, 0, 0, 0};
    for (int k = 0; k < 30; k++) EXPECT_EQ(display.frameOffset[k], expectedOffset[k]) << k;
    const int handleEntry[28] = {9, 43, 51, 7, 17, 18, 19, 53, 28, 42, 13, 41, 39, 29,
                                 5, 36, 54, 56, 0, 11, 14, 31, 46, 25, 47, 44, 52, 49};
    std::set<BITMAP*> distinct;
    for (int k = 0; k < 28; k++) {
        EXPECT_EQ(display.spriteHandle[k], fake.objects[handleEntry[k]].dat) << k;
        distinct.insert(display.spriteHandle[k]);
    }
    EXPECT_EQ(distinct.size(), 28u);  // kinds are told apart by their handle
    // Reset so later tests do not see pointers into this fake, which is destroyed when the test
    // returns.
    gameData = nullptr;
    for (BITMAP*& h : display.spriteHandle) h = nullptr;
}

}  // namespace
