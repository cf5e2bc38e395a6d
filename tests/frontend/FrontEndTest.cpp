#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "app/Colors.h"
#include "frontend/EndScreenFixture.h"
#include "app/FramePacer.h"
#include "frontend/FrontEnd.h"
#include "platform/ScreenDriver.h"
#include "play/PlayResult.h"
#include "sound/Sound.h"

// The main menu and options, one logic step at a time, keys set by the test.
class FrontEndTest : public EndScreenFixture {
protected:
    void SetUp() override {
        EndScreenFixture::SetUp();
        game.difficulty = 3;
        game.lowDetail = 0;
        game.beerSelected = 0;
        soundBank.mode = 1;
        display.windowed = 0;
        menu.start();
    }
    void TearDown() override {
        game.beerSelected = 0;
        EndScreenFixture::TearDown();
    }

    // Runs logic steps with the keys as they are; the first result that ends
    // the front end, or kGoOn.
    int steps(int n) {
        for (int i = 0; i < n; i++)
            if (const int r = menu.step(); r != FrontEnd::kGoOn) return r;
        return FrontEnd::kGoOn;
    }
    // A key held for one step, then let go, then the keys are left alone
    // until the menu takes keys again.
    int tap(int scancode) {
        key[scancode] = 1;
        const int r = steps(1);
        key[scancode] = 0;
        if (r != FrontEnd::kGoOn) return r;
        return steps(90);
    }
    std::string label(int item) const { return menu.labels[item - 1]; }

    static std::vector<unsigned char> highDat() {
        std::ifstream in("data/high.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    FrontEnd menu{game};
};

TEST_F(FrontEndTest, HeldArrowsWalkOneItemPerSixtyTicksAndStopAtTheEnds) {
    key[KEY_DOWN] = 1;
    steps(1);
    EXPECT_EQ(menu.selection, 2);
    steps(59);
    EXPECT_EQ(menu.selection, 2);
    steps(1);
    EXPECT_EQ(menu.selection, 3);
    steps(500);
    EXPECT_EQ(menu.selection, 5);
    key[KEY_UP] = 1;  // both held: down wins, and it is at the end
    steps(200);
    EXPECT_EQ(menu.selection, 5);
    key[KEY_DOWN] = 0;
    steps(500);
    EXPECT_EQ(menu.selection, 1);
    key[KEY_UP] = 0;
    EXPECT_TRUE(played(SOUND_HIT, 0));
}

TEST_F(FrontEndTest, TheMenuDrawsOnlyAfterTicksAndSleepsThroughTheInputUntilThey) {
    const auto marked = [] { return getpixel(display.canvas, 0, 0) == 0x1234; };
    // The menu's first tick and picture come before the first poll.
    KeyScript s;
    s.at(0, [] { putpixel(display.canvas, 0, 0, 0x1234); });
    // Polls 1 to 4 bring no tick: the loop only looks again.
    s.at(4, [&] {
        EXPECT_TRUE(marked()) << "a frame without a tick";
        EXPECT_EQ(menu.pulseCounter, 1);
        pendingTicks = FramePacer::kTicksPerFrame;
    });
    s.at(5, [&] {
        EXPECT_FALSE(marked()) << "no frame after the ticks";
        EXPECT_EQ(menu.pulseCounter, 1 + FramePacer::kTicksPerFrame);
        key[KEY_ESC] = 1;  // points at "Quit"...
        pendingTicks = 1;
    });
    s.at(6, [] { pendingTicks = 100; });  // ...and, held on, quits
    s.up(7, {KEY_ESC});
    s.install();
    EXPECT_EQ(menu.run(), 0);
    EXPECT_EQ(s.polls, 8);
}

TEST_F(FrontEndTest, FirstEscPointsAtQuitTheSecondQuits) {
    key[KEY_ESC] = 1;
    EXPECT_EQ(steps(1), FrontEnd::kGoOn);
    EXPECT_EQ(menu.selection, 5);
    EXPECT_EQ(steps(79), FrontEnd::kGoOn);  // still held: nothing for 80 ticks
    KeyScript s;
    s.up(0, {KEY_ESC}).install();
    EXPECT_EQ(steps(1), 0);

    // On the options ESC goes back to the main menu on its first item.
    FrontEnd other(game);
    other.screen = FrontEnd::OPTIONS;
    other.selection = 3;
    key[KEY_ESC] = 1;
    other.step();
    key[KEY_ESC] = 0;
    EXPECT_EQ(other.screen, FrontEnd::MAIN_MENU);
    EXPECT_EQ(other.selection, 1);
}

TEST_F(FrontEndTest, OptionsStepAndWrapWithTheirLabels) {
    const char* const mainLabels[] = {"Play", "Options", "HiScores", "Instructions", "Quit"};
    for (int item = 1; item <= 5; item++) EXPECT_EQ(label(item), mainLabels[item - 1]);
    menu.selection = 2;
    KeyScript s;
    s.up(0, {KEY_ENTER}).install();
    tap(KEY_ENTER);
    ASSERT_EQ(menu.screen, FrontEnd::OPTIONS);
    EXPECT_EQ(menu.selection, 1);
    EXPECT_EQ(label(1), "Difficulty: < Normal >");
    EXPECT_EQ(label(2), "Sound: < music & sfx >");
    EXPECT_EQ(label(3), "Detail: < hi >");
    EXPECT_EQ(label(4), "< Fullscreen >");
    EXPECT_EQ(label(5), "Back");

    tap(KEY_ENTER);  // ENTER steps a value forward
    EXPECT_EQ(label(1), "Difficulty: < Hard! >");
    key[KEY_LEFT] = key[KEY_RIGHT] = 1;  // both: right
    steps(1);
    key[KEY_LEFT] = key[KEY_RIGHT] = 0;
    steps(90);
    EXPECT_EQ(label(1), "Difficulty: < Very Easy >");
    tap(KEY_LEFT);
    EXPECT_EQ(game.difficulty, 4);

    menu.selection = 2;
    sounds.clear();
    tap(KEY_RIGHT);
    EXPECT_EQ(label(2), "Sound: < sfx >");
    tap(KEY_RIGHT);
    EXPECT_EQ(label(2), "Sound: < off >");
    tap(KEY_RIGHT);
    EXPECT_EQ(label(2), "Sound: < music & sfx >");
    // Only music & sfx starts the music again, looped.
    EXPECT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds.back(), std::make_pair(static_cast<int>(SOUND_MUSIC), 1));

    menu.selection = 3;
    tap(KEY_LEFT);
    EXPECT_EQ(label(3), "Detail: < lo >");
    EXPECT_EQ(game.lowDetail, 1);

    // "Back" takes no values; ENTER leaves with the cursor on "Options".
    menu.selection = 5;
    tap(KEY_RIGHT);
    EXPECT_EQ(menu.screen, FrontEnd::OPTIONS);
    s.up(100, {KEY_ENTER});
    tap(KEY_ENTER);
    EXPECT_EQ(menu.screen, FrontEnd::MAIN_MENU);
    EXPECT_EQ(menu.selection, 2);
}

TEST_F(FrontEndTest, ScreenSwitchesAtOnceAndNoDisplayAtAllEndsTheFrontEnd) {
    struct Mode {
        int card, w, h;
        bool operator==(const Mode& o) const { return card == o.card && w == o.w && h == o.h; }
    };
    static std::vector<Mode> modes;
    static bool refuse;
    modes.clear();
    refuse = false;
    Display::setGraphicsMode = [](int card, int w, int h, int, int) {
        modes.push_back({card, w, h});
        return refuse && card != GFX_TEXT ? -1 : 0;
    };
    display.desktopW = 2560;
    display.desktopH = 1440;
    display.scale = 0;
    menu.screen = FrontEnd::OPTIONS;
    menu.selection = 4;
    // Full screen, the window at the largest scale that fits, the smaller
    // one, and round again; LEFT steps back.
    const struct {
        int key;
        const char* label;
        Mode mode;
    } choices[] = {
        {KEY_RIGHT, "< Windowed 2x >", {GFX_AUTODETECT_WINDOWED, 1600, 1200}},
        {KEY_RIGHT, "< Windowed 1x >", {GFX_AUTODETECT_WINDOWED, 800, 600}},
        {KEY_RIGHT, "< Fullscreen >", {platform::fullScreenDriver(), 2560, 1440}},
        {KEY_LEFT, "< Windowed 1x >", {GFX_AUTODETECT_WINDOWED, 800, 600}},
    };
    for (const auto& step : choices) {
        SCOPED_TRACE(step.label);
        modes.clear();
        tap(step.key);
        EXPECT_EQ(label(4), step.label);
        ASSERT_EQ(modes.size(), 1u);
        EXPECT_TRUE(modes[0] == step.mode) << modes[0].w << "x" << modes[0].h;
    }
    EXPECT_EQ(display.windowed, 1);
    EXPECT_EQ(display.scale, 1);

    display.desktopW = display.desktopH = 0;
    tap(KEY_LEFT);
    refuse = true;
    modes.clear();
    key[KEY_RIGHT] = 1;
    EXPECT_EQ(steps(1), -1);
    key[KEY_RIGHT] = 0;
    Display::setGraphicsMode = set_gfx_mode;
    std::vector<int> cards;
    for (const Mode& m : modes) cards.push_back(m.card);
    EXPECT_EQ(cards, (std::vector<int>{GFX_AUTODETECT_WINDOWED, GFX_SAFE, GFX_TEXT, GFX_TEXT}));
    display.scale = 0;
}

TEST_F(FrontEndTest, UnlockChordOnceSavedAtOnceThenTheBeerChallengeToggles) {
    tap(KEY_RIGHT);
    EXPECT_EQ(label(1), "Play");  // locked: nothing to choose

    KeyScript s;
    s.down(10, {KEY_ENTER}).up(20, {KEY_ENTER}).install();
    key[KEY_B] = key[KEY_R] = key[KEY_E] = key[KEY_W] = 1;
    steps(1);
    EXPECT_EQ(beerUnlocked, 1);
    EXPECT_TRUE(showsText(screen, gameFont(entry::kFontText), "You unlocked the Beer Challenge!", 400,
                          287, colorWhite));
    const std::vector<unsigned char> saved = highDat();
    ASSERT_EQ(saved.size(), 439u);
    EXPECT_EQ(saved[400], 1);
    const int polls = s.polls;
    steps(100);  // still held: it happens once
    EXPECT_EQ(s.polls, polls);
    key[KEY_B] = key[KEY_R] = key[KEY_E] = key[KEY_W] = 0;

    steps(1);
    EXPECT_EQ(label(1), "< Play >");
    tap(KEY_LEFT);
    EXPECT_EQ(label(1), "< Beer Challenge >");
    tap(KEY_RIGHT);
    EXPECT_EQ(label(1), "< Play >");
}

TEST_F(FrontEndTest, ABeerChallengeFromTheMenuAndBackAgain) {
    beerUnlocked = 1;
    game.difficulty = 2;
    tap(KEY_RIGHT);
    ASSERT_EQ(label(1), "< Beer Challenge >");

    // The player starts the game, starts play, pauses and quits.
    int frames = 0;
    bool sawBuzz = false;
    input::setScript([&] {
        if (frames > 5000) throw std::runtime_error("the game never went back to the menu");
        pendingTicks = 1;
        frames++;
        key[KEY_ENTER] = frames == 30;   // starts play in the ready state
        key[KEY_ESC] = frames == 200 || frames == 260;  // pause, then quit
        if (game.state == STATE_PLAYING && world.beerTicks == 3500) sawBuzz = true;
    });
    key[KEY_ENTER] = 1;
    steps(1);
    input::setScript({});
    EXPECT_TRUE(sawBuzz);
    EXPECT_TRUE(played(SOUND_BEER_JINGLE));
    EXPECT_GE(frames, 260);
    // Back on the menu: the ocean without the bubble, the choice forgotten,
    // and a Beer Challenge leaves the difficulty at Hard!.
    EXPECT_EQ(game.state, STATE_ATTRACT);
    EXPECT_EQ(world.bubbleVisible, 0.0f);
    EXPECT_EQ(game.beerActive, 0);
    EXPECT_EQ(label(1), "< Play >");
    EXPECT_EQ(menu.selection, 1);
    EXPECT_EQ(game.difficulty, 4);
    EXPECT_TRUE(menu.fadeInPending);
}

// The logo stretched once for each size it pulses through gives the pixels
// of stretching it afresh for every picture, at every size and beyond them.
TEST_F(FrontEndTest, TheLogoKeptAtEachSizeLooksAsStretchedAfresh) {
    // A logo with a pattern no stretch could get right by chance, holes included.
    BITMAP* logo = create_bitmap(500, 200);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 500; x++)
            putpixel(logo, x, y, (x * 7 + y * 3) % 11 == 0 ? MASK_COLOR_16 : (x * 131 + y * 17) & 0xFFFF);
    BITMAP* const savedLogo = display.spriteHandle[SPR_LOGO];
    display.spriteHandle[SPR_LOGO] = logo;
    BITMAP* ours = create_bitmap(800, 600);
    BITMAP* afresh = create_bitmap(800, 600);
    for (int p = FrontEnd::kSmallestLogo - 1; p <= FrontEnd::kSmallestLogo + FrontEnd::kLogoSizes; p++) {
        SCOPED_TRACE(p);
        for (int round = 0; round < 2; round++) {  // made, then kept
            clear_to_color(ours, 0x1234);
            clear_to_color(afresh, 0x1234);
            menu.logoPulse = p;
            menu.drawLogo(ours);
            stretch_sprite(afresh, display.spriteHandle[SPR_LOGO], 275 - p, 175 - p,
                           static_cast<int>(p * 0.01 * 500), static_cast<int>(p * 0.01 * 200));
            for (int y = 0; y < 600; y++)
                ASSERT_EQ(std::memcmp(ours->line[y], afresh->line[y], 1600), 0) << "row " << y;
        }
    }
    display.spriteHandle[SPR_LOGO] = savedLogo;
    destroy_bitmap(logo);
    destroy_bitmap(ours);
    destroy_bitmap(afresh);
}

// A loop that wakes once a frame finds several ticks come; the play loop
// runs each of them, none dropped by a pass's catch-up limit and none
// added: the ready state's blink counts exactly the ticks the timer gave.
// The frame then drawn shows all of them.
TEST_F(FrontEndTest, PlayRunsEveryTickThatCameWhateverTheirNumberAtAWake) {
    for (const int perWake : {1, 4, 9}) {
        SCOPED_TRACE(perWake);
        int given = 0;
        int polls = 0;
        int checked = 0;
        input::setScript([&] {
            if (++polls > 3000) throw std::runtime_error("the game never went back to the menu");
            key[KEY_ENTER] = 0;  // "Play" taken
            if (game.state != STATE_READY) {
                pendingTicks = 1;
                return;
            }
            if (given == 0) given = 1;  // the tick the play loop starts with
            if (given < 1000) {
                EXPECT_EQ(game.startBlink, given % 101) << "after " << given << " ticks";
                if (given > 40) {
                    EXPECT_EQ(game.frameTicks, std::max(perWake, FramePacer::kTicksPerFrame));
                }
                checked++;
                pendingTicks = perWake;
                given += perWake;
            } else {
                key[KEY_ESC] = polls % 40 < 20;  // leaves the ready state
                pendingTicks = 1;
            }
        });
        key[KEY_ENTER] = 1;
        steps(1);
        input::setScript({});
        key[KEY_ESC] = 0;
        EXPECT_GE(checked, 1000 / perWake - 1);
        steps(100);
    }
}
