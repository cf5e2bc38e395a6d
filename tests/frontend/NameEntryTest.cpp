#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Colors.h"
#include "frontend/EndScreenFixture.h"

namespace {
constexpr int kRepeat = 35;

std::vector<unsigned char> highDat() {
    std::ifstream in("data/high.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

class NameEntryTest : public EndScreenFixture {
protected:
    // Each stroke holds its keys for one poll; strokes are 35 passes apart,
    // so each is taken once. Then ENTER confirms.
    void typeThenEnter(KeyScript& s, std::initializer_list<std::vector<int>> strokes) {
        int poll = 0;
        for (const std::vector<int>& keys : strokes) {
            s.at(poll, [keys] { for (int k : keys) key[k] = 1; });
            s.at(poll + 1, [keys] { for (int k : keys) key[k] = 0; });
            poll += kRepeat;
        }
        s.down(poll, {KEY_ENTER}).up(poll + 1, {KEY_ENTER});
        s.install();
    }
};

TEST_F(NameEntryTest, PlaceIsTheFirstWithAnEqualOrLowerScore) {
    struct Case {
        int score;
        int place;  // -1: no entry
    };
    for (const Case c : {Case{7000, 3}, Case{1000, 9}, Case{999, -1}}) {
        SCOPED_TRACE(c.score);
        fillTable();
        sounds.clear();
        game.madeHighScore = 0;
        world.score = c.score;
        world.awards[1] = 1;
        KeyScript s;
        typeThenEnter(s, {{KEY_N}});
        game.enterHighScore();
        if (c.place < 0) {
            EXPECT_EQ(s.polls, 0);
            EXPECT_EQ(game.madeHighScore, 0);
            EXPECT_FALSE(played(SOUND_NAME_ENTRY));
            EXPECT_STREQ(game.highScores[9].name, "old9");
            EXPECT_FALSE(std::filesystem::exists("data/high.dat"));
            continue;
        }
        EXPECT_EQ(game.madeHighScore, 1);
        EXPECT_TRUE(played(SOUND_NAME_ENTRY, 0));
        const HighScoreEntry& e = game.highScores[c.place];
        EXPECT_STREQ(e.name, "n");
        EXPECT_EQ(e.score, c.score);
        EXPECT_EQ(std::vector<int>(e.awards, e.awards + 5), std::vector<int>({0, 1, 0, 0, 0}));
        // The older entry of an equal score stands below; the old tenth is gone.
        EXPECT_STREQ(game.highScores[c.place - 1].name, ("old" + std::to_string(c.place - 1)).c_str());
        if (c.place < 9) {
            EXPECT_STREQ(game.highScores[c.place + 1].name, ("old" + std::to_string(c.place)).c_str());
            EXPECT_EQ(game.highScores[9].score, 2000);
        }
        const std::vector<unsigned char> file = highDat();
        ASSERT_EQ(file.size(), 439u);
        EXPECT_STREQ(reinterpret_cast<const char*>(&file[40 * c.place]), "n");
        // The screen shows the name over the darkened picture, no Beer Challenge title.
        EXPECT_TRUE(showsText(screen, font, "n", 400, 300, colorWhite));
        EXPECT_GT(countColour(screen, 300, 210, 500, 218, colorHighlight), 20);
        EXPECT_EQ(countColour(screen, 300, 500, 500, 508, colorWhite), 0);
        std::filesystem::remove("data/high.dat");
    }
}

TEST_F(NameEntryTest, BeerChallengeOnlyBeatsTheRecordWithAGreaterScore) {
    game.beerActive = 1;
    world.score = 1000;  // equal to the record
    {
        KeyScript s;
        s.install();
        game.enterHighScore();
        EXPECT_EQ(s.polls, 0);
        EXPECT_EQ(game.madeHighScore, 0);
    }
    world.score = 1001;
    KeyScript s;
    typeThenEnter(s, {{KEY_LSHIFT, KEY_B}, {KEY_E}});
    game.enterHighScore();
    EXPECT_EQ(game.madeHighScore, 1);
    EXPECT_STREQ(game.beerRecordName, "Be");
    EXPECT_EQ(game.beerRecordScore, 1001);
    EXPECT_STREQ(game.highScores[0].name, "old0");
    EXPECT_EQ(game.highScores[9].score, 1000);
    EXPECT_GT(countColour(screen, 300, 500, 500, 508, colorWhite), 20);
    const std::vector<unsigned char> file = highDat();
    ASSERT_EQ(file.size(), 439u);
    EXPECT_EQ(file[416] | file[417] << 8, 1001);
}

TEST_F(NameEntryTest, SixteenthCharacterReplacesTheFifteenthAndBackspaceRemovesTwo) {
    world.score = 20000;
    KeyScript s;
    typeThenEnter(s, {{KEY_A}, {KEY_B}, {KEY_C}, {KEY_D}, {KEY_E}, {KEY_F}, {KEY_G}, {KEY_H},
                      {KEY_I}, {KEY_J}, {KEY_K}, {KEY_L}, {KEY_M}, {KEY_N}, {KEY_O}, {KEY_P}});
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "abcdefghijklmnp");

    KeyScript again;
    typeThenEnter(again, {{KEY_A}, {KEY_B}, {KEY_C}, {KEY_D}, {KEY_E}, {KEY_F}, {KEY_G}, {KEY_H},
                          {KEY_I}, {KEY_J}, {KEY_K}, {KEY_L}, {KEY_M}, {KEY_N}, {KEY_O}, {KEY_P},
                          {KEY_BACKSPACE}, {KEY_BACKSPACE}, {KEY_Z}});
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "abcdefghijklmz");
}

TEST_F(NameEntryTest, ShiftDigitsSpaceAndKeysHeldTogether) {
    world.score = 20000;
    KeyScript s;
    typeThenEnter(s, {{KEY_LSHIFT, KEY_W},
                      {KEY_O},
                      {KEY_RSHIFT, KEY_7},
                      {KEY_5, KEY_Y},  // letters come before digits
                      {KEY_SPACE},
                      {KEY_C, KEY_SPACE, KEY_BACKSPACE}});  // letter, space, then backspace
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "Wo7y c");
    EXPECT_TRUE(showsText(screen, font, "Wo7y c", 400, 300, colorWhite));
}

TEST_F(NameEntryTest, KeysOutsideAsciiTypeTheirOwnLetterOrDigit) {
    noKeyboard.scancode_to_ascii = [](int) { return 0; };  // a layout that gives nothing
    world.score = 20000;
    KeyScript s;
    typeThenEnter(s, {{KEY_Q}, {KEY_LSHIFT, KEY_Z}, {KEY_0}, {KEY_9}});
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "qZ09");
}

TEST_F(NameEntryTest, HeldKeyIsTakenOncePer35Passes) {
    world.score = 20000;
    // The first pass runs before the first poll; pass n sees the keys of
    // poll n - 2. A held A is taken at pass 2, then again at pass 37.
    for (const int releasePoll : {35, 36}) {
        SCOPED_TRACE(releasePoll);
        KeyScript s;
        s.down(0, {KEY_A}).up(releasePoll, {KEY_A}).down(60, {KEY_ENTER}).up(61, {KEY_ENTER});
        s.install();
        game.enterHighScore();
        EXPECT_STREQ(game.highScores[0].name, releasePoll == 35 ? "a" : "aa");
    }
}

TEST_F(NameEntryTest, KeyLetGoCanBeTypedAgainAtOnce) {
    world.score = 20000;
    KeyScript s;
    s.down(0, {KEY_A}).up(1, {KEY_A}).down(3, {KEY_A}).up(4, {KEY_A});
    s.down(6, {KEY_B}).up(7, {KEY_B}).down(9, {KEY_ENTER}).up(10, {KEY_ENTER});
    s.install();
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "aab");
}

TEST_F(NameEntryTest, EmptyNameIsRefusedAndSpacesOnlyAreAccepted) {
    world.score = 20000;
    key[KEY_ENTER] = 1;  // still held from the screen before
    KeyScript s;
    s.up(0, {KEY_ENTER}).down(1, {KEY_ENTER}).up(2, {KEY_ENTER});
    s.down(3, {KEY_SPACE}).up(4, {KEY_SPACE});
    s.down(50, {KEY_ENTER}).up(51, {KEY_ENTER});
    s.install();
    game.enterHighScore();
    EXPECT_EQ(s.polls, 52);
    EXPECT_STREQ(game.highScores[0].name, " ");
}
