#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Colors.h"
#include "frontend/EndScreenFixture.h"

namespace {
std::vector<unsigned char> highDat() {
    std::ifstream in("data/high.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

class NameEntryTest : public EndScreenFixture {
protected:
    // The scancode of the US key that types c.
    static int scancodeOf(char c) {
        if (c == ' ') return KEY_SPACE;
        if (c >= '0' && c <= '9') return KEY_0 + (c - '0');
        return KEY_A + (std::tolower(c) - 'a');
    }
    // Keystrokes into the keyboard buffer, as the desktop types them, one a
    // frame, then ENTER. The timer ticks once a poll.
    static void typeThenEnter(KeyScript& s, const std::string& text) {
        int poll = 0;
        for (const char c : text) {
            keystroke(s, poll, c, scancodeOf(c));
            poll += FramePacer::kTicksPerFrame;
        }
        keystroke(s, poll, '\r', KEY_ENTER);
        s.everyPoll([] { pendingTicks = 1; }).install();
    }
    static void keystroke(KeyScript& s, int poll, int character, int scancode) {
        s.at(poll, [=] { simulate_ukeypress(character, scancode); });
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
        typeThenEnter(s, "n");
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
    typeThenEnter(s, "Be");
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
    typeThenEnter(s, "abcdefghijklmnop");
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "abcdefghijklmnp");

    KeyScript again;
    int poll = 0;
    for (const char c : std::string("abcdefghijklmnop")) keystroke(again, poll++, c, scancodeOf(c));
    keystroke(again, poll++, 8, KEY_BACKSPACE);
    keystroke(again, poll++, 8, KEY_BACKSPACE);
    keystroke(again, poll++, 'z', KEY_Z);
    keystroke(again, poll, '\r', KEY_ENTER);
    again.everyPoll([] { pendingTicks = 1; }).install();
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "abcdefghijklmz");
}

TEST_F(NameEntryTest, EveryKeystrokeCountsInOrderOverlappingOrRepeated) {
    world.score = 20000;
    // Typed during the game: not part of the name.
    simulate_ukeypress('q', KEY_Q);
    KeyScript s;
    s.everyPoll([] { pendingTicks = 1; });
    // B down, A down 70 ms later, B up, A up: two keystrokes before the
    // entry looks again. Then a held W repeats, shift gives capitals, a
    // shifted digit key still types its digit, and space.
    s.at(0, [] {
        simulate_ukeypress('b', KEY_B);
        simulate_ukeypress('a', KEY_A);
    });
    s.at(1, [] {
        for (int i = 0; i < 3; i++) simulate_ukeypress('w', KEY_W);
    });
    s.at(2, [] {
        simulate_ukeypress('O', KEY_O);
        simulate_ukeypress('&', KEY_7);
        simulate_ukeypress(' ', KEY_SPACE);
        simulate_ukeypress('!', KEY_1);  // a shifted digit key types its digit
        simulate_ukeypress('x', KEY_X);
        simulate_ukeypress('\r', KEY_ENTER);
        simulate_ukeypress('y', KEY_Y);  // after ENTER: not typed
    });
    s.install();
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "bawwwO7 1x");
}

TEST_F(NameEntryTest, KeysOutsideAsciiTypeTheirOwnLetter) {
    world.score = 20000;
    KeyScript s;
    s.everyPoll([] { pendingTicks = 1; });
    s.at(0, [] { simulate_ukeypress(0x444, KEY_A); });  // a Cyrillic letter on the A key
    s.at(1, [] {
        key_shifts = KB_SHIFT_FLAG;
        simulate_ukeypress(0x42F, KEY_Z);
    });
    s.at(2, [] {
        key_shifts = 0;
        simulate_ukeypress(0xE9, KEY_2);  // the 2 key of a French layout
        simulate_ukeypress('\r', KEY_ENTER);
    });
    s.install();
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "aZ2");
}

TEST_F(NameEntryTest, EmptyNameIsRefusedAndSpacesOnlyAreAccepted) {
    world.score = 20000;
    key[KEY_ENTER] = 1;  // still held from the screen before
    KeyScript s;
    s.everyPoll([] { pendingTicks = 1; });
    s.up(0, {KEY_ENTER});
    s.at(1, [] { simulate_ukeypress('\r', KEY_ENTER); });
    s.at(2, [] { simulate_ukeypress(' ', KEY_SPACE); });
    s.at(5, [] { simulate_ukeypress('\r', KEY_ENTER); });
    s.install();
    game.enterHighScore();
    EXPECT_EQ(s.polls, 6);
    EXPECT_STREQ(game.highScores[0].name, " ");
}

// What each keystroke types: the ends of the letters and digits, on the main
// keys and the keypad; the characters either side of them on other keys; the
// keypad without Num Lock, which gives no character; and ENTER on the keypad
// ending the entry.
TEST_F(NameEntryTest, LettersAndDigitsToTheirEndsOnEveryKeyAndKeypadEnterConfirms) {
    struct Keystroke {
        int character, scancode;
    };
    const Keystroke keys[] = {
        {'a', KEY_A}, {'z', KEY_Z}, {'A', KEY_A}, {'Z', KEY_Z}, {'0', KEY_0}, {'9', KEY_9},
        {'0', KEY_0_PAD}, {'9', KEY_9_PAD}, {'5', KEY_5_PAD},
        {'@', KEY_QUOTE}, {'[', KEY_OPENBRACE}, {'`', KEY_TILDE}, {'{', KEY_OPENBRACE},
        {'/', KEY_SLASH}, {':', KEY_COLON}, {'/', KEY_SLASH_PAD}, {'*', KEY_ASTERISK},
        {'-', KEY_MINUS_PAD}, {'+', KEY_PLUS_PAD}, {'.', KEY_DEL_PAD}, {0, KEY_7_PAD}, {0, KEY_0_PAD},
        {'\r', KEY_ENTER_PAD}, {'x', KEY_X},
    };
    world.score = 20000;
    KeyScript s;
    s.everyPoll([] { pendingTicks = 1; });
    s.at(0, [&] {
        for (const Keystroke k : keys) simulate_ukeypress(k.character, k.scancode);
    });
    s.install();
    game.enterHighScore();
    EXPECT_STREQ(game.highScores[0].name, "azAZ09095");
}
