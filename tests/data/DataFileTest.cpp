#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/GameData.h"

// Checks the generated data/wobbin.dat against what the game's code relies on.
namespace {

class DataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = load_datafile(WOBBIN_DATA_FILE); }
    static void TearDownTestSuite() {
        if (data) unload_datafile(data);
        data = nullptr;
    }
    void SetUp() override { ASSERT_NE(data, nullptr) << "cannot load " << WOBBIN_DATA_FILE; }

    static BITMAP* bitmap(int index) { return static_cast<BITMAP*>(data[index].dat); }
    static FONT* fontAt(int index) { return static_cast<FONT*>(data[index].dat); }

    static DATAFILE* data;
};
DATAFILE* DataFile::data = nullptr;

struct Strip {
    int entry, cellW, cellH, cells;
};

// Cell sizes and counts the drawing and actor code assume.
const Strip kStrips[] = {
    {0, 32, 32, 5},   {5, 125, 125, 3}, {7, 66, 64, 8},   {9, 64, 64, 1},   {11, 64, 64, 1},
    {13, 300, 59, 1}, {14, 64, 64, 9},  {17, 64, 47, 7},  {18, 70, 62, 4},  {19, 61, 76, 8},
    {25, 75, 89, 4},  {29, 81, 24, 4},  {31, 74, 77, 2},  {36, 35, 125, 6}, {39, 32, 32, 7},
    {41, 300, 59, 1}, {42, 100, 50, 1}, {43, 32, 32, 18}, {44, 85, 46, 6},  {46, 70, 40, 4},
    {47, 64, 24, 4},  {51, 57, 69, 2},  {52, 64, 46, 8},  {53, 125, 125, 8}, {54, 50, 125, 2},
};

// Fish strips: entry, cell size and frames per facing.
const Strip kFish[] = {{7, 66, 64, 4},  {17, 64, 47, 3}, {18, 70, 62, 2}, {19, 61, 76, 4}, {29, 81, 24, 2},
                       {46, 70, 40, 2}, {47, 64, 24, 2}, {44, 85, 46, 3}, {52, 64, 46, 4}};

bool isMask(BITMAP* b, int x, int y) { return getpixel(b, x, y) == bitmap_mask_color(b); }

// The rightmost solid pixel of a row inside one cell, -1 when none.
int lastSolid(BITMAP* b, int cell, int cellW, int y) {
    for (int x = cellW - 1; x >= 0; x--)
        if (!isMask(b, cell * cellW + x, y)) return x;
    return -1;
}

TEST_F(DataFile, MatchesTheEntryTable) {
    EXPECT_EQ(describeGameDataProblem(data), nullptr);
    int count = 0;
    while (data[count].type != DAT_END) count++;
    ASSERT_EQ(count, entry::kCount);
    for (int i = 0; i < entry::kCount; i++) {
        const bool isFont = i == entry::kFontText || i == entry::kFontTitle || i == entry::kFontSmall;
        if (isFont) EXPECT_EQ(data[i].type, DAT_FONT) << i;
        else EXPECT_NE(data[i].type, DAT_FONT) << i;
    }
}

TEST_F(DataFile, SpritesHaveTheCellSizesTheCodeUses) {
    for (const Strip& s : kStrips) {
        ASSERT_EQ(data[s.entry].type, DAT_BITMAP) << s.entry;
        BITMAP* b = bitmap(s.entry);
        EXPECT_EQ(b->w, s.cellW * s.cells) << "entry " << s.entry;
        EXPECT_EQ(b->h, s.cellH) << "entry " << s.entry;
        EXPECT_EQ(bitmap_color_depth(b), 16) << "entry " << s.entry;
    }
    // The logo keeps the 5:2 shape it is stretched to; the turning sun is
    // turned about (100, 100), so it is 200 wide and high.
    EXPECT_EQ(bitmap(28)->w * 2, bitmap(28)->h * 5);
    EXPECT_EQ(bitmap(49)->w, 200);
    EXPECT_EQ(bitmap(49)->h, 200);
    for (int i = 0; i < entry::kCount; i++) {
        if (data[i].type != DAT_BITMAP) continue;
        EXPECT_EQ(bitmap_color_depth(bitmap(i)), 16) << "entry " << i;
        const bool listed = i == 28 || i == 49 || i == 56 ||
                            std::any_of(std::begin(kStrips), std::end(kStrips), [i](const Strip& s) { return s.entry == i; });
        EXPECT_TRUE(listed) << "entry " << i << " has no expected size";
    }
}

TEST_F(DataFile, FishStripsHoldBothFacingsAndAreCutOut) {
    for (const Strip& f : kFish) {
        BITMAP* b = bitmap(f.entry);
        for (int cell = 0; cell < 2 * f.cells; cell++) {
            const int x0 = cell * f.cellW;
            EXPECT_TRUE(isMask(b, x0, 0)) << "entry " << f.entry << " cell " << cell;
            EXPECT_TRUE(isMask(b, x0 + f.cellW - 1, 0)) << "entry " << f.entry << " cell " << cell;
            EXPECT_TRUE(isMask(b, x0, f.cellH - 1)) << "entry " << f.entry << " cell " << cell;
            EXPECT_FALSE(isMask(b, x0 + f.cellW / 2, f.cellH / 2)) << "entry " << f.entry << " cell " << cell;
        }
        // The right-facing cells are the left-facing ones mirrored.
        int differences = 0;
        for (int cell = 0; cell < f.cells; cell++)
            for (int y = 0; y < f.cellH; y++)
                for (int x = 0; x < f.cellW; x++)
                    differences += getpixel(b, cell * f.cellW + x, y) !=
                                   getpixel(b, (cell + f.cells + 1) * f.cellW - 1 - x, y);
        EXPECT_EQ(differences, 0) << "entry " << f.entry;
        // Animation frames differ from each other.
        int changed = 0;
        for (int y = 0; y < f.cellH; y++)
            for (int x = 0; x < f.cellW; x++) changed += getpixel(b, x, y) != getpixel(b, f.cellW + x, y);
        EXPECT_GT(changed, 0) << "entry " << f.entry;
    }
}

// The first solid row of a column inside one cell, -1 when none.
int firstSolidRow(BITMAP* b, int cell, int cellW, int x) {
    for (int y = 0; y < b->h; y++)
        if (!isMask(b, cell * cellW + x, y)) return y;
    return -1;
}

TEST_F(DataFile, EveryCellHoldsAPicture) {
    const Strip whole[] = {{28, bitmap(28)->w, bitmap(28)->h, 1}, {49, 200, 200, 1},
                           {56, bitmap(56)->w, bitmap(56)->h, 1}};
    for (const Strip& s : whole) {
        int solid = 0;
        for (int y = 0; y < s.cellH; y++)
            for (int x = 0; x < s.cellW; x++) solid += !isMask(bitmap(s.entry), x, y);
        EXPECT_GT(solid * 10, s.cellW * s.cellH) << "entry " << s.entry;
    }
    for (const Strip& s : kStrips) {
        BITMAP* b = bitmap(s.entry);
        for (int cell = 0; cell < s.cells; cell++) {
            int solid = 0;
            for (int y = 0; y < s.cellH; y++)
                for (int x = 0; x < s.cellW; x++) solid += !isMask(b, cell * s.cellW + x, y);
            EXPECT_GT(solid * 20, s.cellW * s.cellH) << "entry " << s.entry << " cell " << cell;
        }
    }
    // The laser bubble is told apart from the plain one at a glance.
    int differences = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) differences += getpixel(bitmap(9), x, y) != getpixel(bitmap(11), x, y);
    EXPECT_GT(differences, 64 * 64 / 4);
}

TEST_F(DataFile, TilesJoinWithoutGaps) {
    BITMAP* strand = bitmap(43);
    // A kelp column: root, middles and tips meet in the middle of the tile.
    for (int cell = 0; cell <= 6; cell++) {
        EXPECT_FALSE(isMask(strand, cell * 32 + 16, 31)) << "cell " << cell + 1;
        if (cell <= 3) EXPECT_FALSE(isMask(strand, cell * 32 + 16, 0)) << "cell " << cell + 1;
        else EXPECT_TRUE(isMask(strand, cell * 32 + 16, 0)) << "tip cell " << cell + 1;
    }
    // A row growing right from the wall: root, middles, then tips.
    for (int cell = 11; cell <= 17; cell++) {
        EXPECT_FALSE(isMask(strand, cell * 32, 16)) << "cell " << cell + 1;
        if (cell <= 14) EXPECT_FALSE(isMask(strand, cell * 32 + 31, 16)) << "cell " << cell + 1;
        else EXPECT_TRUE(isMask(strand, cell * 32 + 31, 16)) << "tip cell " << cell + 1;
    }
    // Side columns repeat downward, floor tiles and waves sideways.
    for (int cell = 0; cell < 6; cell++)
        EXPECT_NEAR(lastSolid(bitmap(36), cell, 35, 0), lastSolid(bitmap(36), cell, 35, 124), 2) << cell;
    EXPECT_NEAR(firstSolidRow(bitmap(42), 0, 100, 0), firstSolidRow(bitmap(42), 0, 100, 99), 1);
    for (int cell = 0; cell < 2; cell++)
        EXPECT_NEAR(firstSolidRow(bitmap(54), cell, 50, 0), firstSolidRow(bitmap(54), cell, 50, 49), 2) << cell;
}

TEST_F(DataFile, WallBlocksStackAndMatchTheirHitBoxes) {
    BITMAP* b = bitmap(53);
    const int joint = lastSolid(b, 0, 125, 0);
    for (int look = 0; look < 4; look++) {
        // Stacked blocks of any looks meet at the same edge.
        EXPECT_EQ(lastSolid(b, look, 125, 0), joint) << look;
        EXPECT_EQ(lastSolid(b, look, 125, 124), joint) << look;
        // Solid rock from the wall out to the hit box, open water beyond.
        const int reach = look == 2 ? 105 : 92;
        int widest = 0;
        for (int y = 0; y < 125; y++) {
            widest = std::max(widest, lastSolid(b, look, 125, y));
            EXPECT_FALSE(isMask(b, look * 125 + 80, y)) << look << " row " << y;
        }
        EXPECT_NEAR(widest, reach, 6) << look;
        // The right-side form is the mirror image.
        for (int y = 0; y < 125; y += 31)
            for (int x = 0; x < 125; x += 7)
                EXPECT_EQ(getpixel(b, look * 125 + x, y), getpixel(b, (look + 5) * 125 - 1 - x, y));
    }
}

TEST_F(DataFile, FontsAreMonoAtTheirSizes) {
    const int fonts[3] = {entry::kFontTitle, entry::kFontText, entry::kFontSmall};
    const int lo[3] = {40, 22, 12}, hi[3] = {48, 26, 17};
    for (int k = 0; k < 3; k++) {
        FONT* f = fontAt(fonts[k]);
        EXPECT_TRUE(is_mono_font(f)) << fonts[k];
        EXPECT_GE(text_height(f), lo[k]) << fonts[k];
        EXPECT_LE(text_height(f), hi[k]) << fonts[k];
        for (int c = 33; c <= 126; c++) {
            const char s[2] = {static_cast<char>(c), 0};
            EXPECT_GT(text_length(f, s), 0) << fonts[k] << " char " << c;
        }
        // The colour given to the text routines is the colour drawn.
        BITMAP* b = create_bitmap(80, 60);
        clear_to_color(b, makecol(0, 0, 0));
        const int red = makecol(255, 0, 0);
        textout_ex(b, f, "W", 2, 2, red, -1);
        int drawn = 0, other = 0;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 80; x++) {
                const int p = getpixel(b, x, y);
                drawn += p == red;
                other += p != red && p != makecol(0, 0, 0);
            }
        EXPECT_GT(drawn, 10) << fonts[k];
        EXPECT_EQ(other, 0) << fonts[k];
        destroy_bitmap(b);
    }
}

TEST_F(DataFile, InstructionsFitThePage) {
    FONT* small = fontAt(entry::kFontSmall);
    // Twenty lines at 20-pixel spacing must not overlap.
    EXPECT_LE(text_height(small), 20);
    const char* widest[] = {
        "piece by using the arrow keys.  This wont be easy.  Many obstacles lie in your way, and the",
        "Health packs give you more life points.  If your life points hit zero, Wobbin is dead.  Pink",
        "competing with yourself for the highscore.  The only way to get a highscore is to recieve",
        "higher the difficulty setting, the longer you have to float.  Fish are usually cute little",
        "creatures of the deep, but in Wobbin they are the worst of enemies as well as toxic waste.",
        "     You are Wobbin, a quick witted fart bubble trying to make it out of the ocean in one",
    };
    for (const char* line : widest) EXPECT_LT(10 + text_length(small, line), 790) << line;
    // The title card's longest line fits the screen.
    EXPECT_LT(text_length(small, "flatulence (noun): a state of excessive gas in the alimentary canal"), 780);
}

TEST_F(DataFile, ColoursSurviveTheGamesPixelLayout) {
    // The game runs with red in the high bits; the loader converts to
    // whatever layout is current, so load a second copy under that layout.
    const int savedR = _rgb_r_shift_16, savedB = _rgb_b_shift_16;
    _rgb_r_shift_16 = 11;
    _rgb_b_shift_16 = 0;
    DATAFILE* game = load_datafile(WOBBIN_DATA_FILE);
    ASSERT_NE(game, nullptr);
    BITMAP* powerups = static_cast<BITMAP*>(game[39].dat);
    // Yellow starfish (frame 5) at its middle, the life pack's red cross (frame 1).
    const int yellow = getpixel(powerups, 4 * 32 + 16, 18);
    const int yellowRgb[3] = {getr16(yellow), getg16(yellow), getb16(yellow)};
    const int cross = getpixel(powerups, 16, 18);
    const int crossRgb[3] = {getr16(cross), getg16(cross), getb16(cross)};
    const int corner = getpixel(powerups, 0, 0);
    unload_datafile(game);
    _rgb_r_shift_16 = savedR;
    _rgb_b_shift_16 = savedB;

    EXPECT_GT(yellowRgb[0], 180);
    EXPECT_GT(yellowRgb[1], 150);
    EXPECT_LT(yellowRgb[2], 90);
    EXPECT_GT(crossRgb[0], 150);
    EXPECT_LT(crossRgb[1], 80);
    EXPECT_LT(crossRgb[2], 80);
    EXPECT_EQ(corner, MASK_COLOR_16);
    // The same colours under the start-up layout, in other bits.
    BITMAP* local = bitmap(39);
    const int localCross = getpixel(local, 16, 18);
    EXPECT_NE(localCross, cross);
    EXPECT_EQ(getr16(localCross), crossRgb[0]);
    EXPECT_EQ(getb16(getpixel(local, 4 * 32 + 16, 18)), yellowRgb[2]);
    EXPECT_EQ(getpixel(local, 0, 0), MASK_COLOR_16);
}

TEST_F(DataFile, SoundsArePackedWhole) {
    EXPECT_GE(data[entry::kMusic].size, entry::kMusicOffset + entry::kMusicLength);
    for (int slot = 0; slot < 26; slot++) {
        const DATAFILE& d = data[entry::kSoundSlotEntry[slot]];
        ASSERT_EQ(d.type, DAT_DATA) << slot;
        if (slot == 19) continue;
        // The effects are whole WAV file images, as the sound layer loads them.
        ASSERT_GT(d.size, 44) << slot;
        EXPECT_EQ(std::memcmp(d.dat, "RIFF", 4), 0) << slot;
        EXPECT_EQ(std::memcmp(static_cast<const char*>(d.dat) + 8, "WAVE", 4), 0) << slot;
    }
}

}  // namespace
