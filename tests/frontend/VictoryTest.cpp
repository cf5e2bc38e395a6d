/*
 * Checks the victory scene's animation counters as they step and wrap, then the level end a won
 * game plays through that scene. The fixture records each sound played as a pair whose first value
 * is the slot. A KeyScript runs an action at each numbered poll, and each action sets
 * pendingTicks, the ticks the next pass advances, so the test lands exactly on ticks 1000, 1400
 * and 1600. Enter is pressed in one poll and released in the next, moving from the results to the
 * unlock message and then out.
 */
#include <algorithm>
#include <fstream>
#include <vector>

#include "app/Colors.h"
#include "frontend/EndScreenFixture.h"
#include "frontend/VictoryScene.h"
#include "play/Award.h"
#include "play/PlayResult.h"

class VictoryTest : public EndScreenFixture {
protected:
    // Counts every recorded sound in the slot, whatever its second value.
    int timesPlayed(int slot) const {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [slot](const auto& s) { return s.first == slot; }));
    }
};

TEST(VictoryScene, CountersStepAndWrap) {
    VictoryScene scene;
    const auto run = [&scene](int ticks) {
        for (int i = 0; i < ticks; i++) scene.tick();
    };
    run(7);  // one round of the step counter: the lower rows drift twice, the upper once
    EXPECT_EQ(scene.stepCounter, 0);
    EXPECT_EQ(scene.driftA, 2);
    EXPECT_EQ(scene.driftB, 1);
    // After 177 ticks in all, driftA stands at 50, and the next tick takes it back to 0.
    run(170);
    EXPECT_EQ(scene.driftA, 50);
    run(1);
    EXPECT_EQ(scene.driftA, 0);
    run(78);  // 256 ticks: one swell, 26 steps of the turn
    EXPECT_EQ(scene.wavePhase, 0);
    EXPECT_EQ(scene.turnAngle, 26);
    // 350 ticks in all: driftB reaches 50, then returns to 0 six ticks later, at 356.
    run(94);
    EXPECT_EQ(scene.driftB, 50);
    run(6);
    EXPECT_EQ(scene.driftB, 0);
    // Brings the total to 2560; 10 turns of 256 ticks at 26 steps each give the 260 steps below.
    run(2560 - 356);
    EXPECT_EQ(scene.elapsed, VictoryScene::kResultsTick);
    EXPECT_EQ(scene.turnAngle, 4);  // 260 steps: once round and four more
}

TEST_F(VictoryTest, SoundsAt1000And1400ResultsAt1600ThenTheUnlock) {
    startPlaying(3);
    world.score = 500;  // below the table
    world.awards[AWARD_CAPTAIN_PLANET] = 1;
    world.awards[AWARD_MARTIAL_ARTS] = 1;
    // True once any highlight pixel shows in the caption band, x 300 to 500 and y 50 to 58.
    const auto captionShown = [] { return countColour(screen, 300, 50, 500, 58, colorHighlight) > 0; };

    KeyScript s;
    // Poll n follows frame n + 1; each sets the ticks the next pass runs.
    s.at(0, [] { pendingTicks = 999; });
    // 999 ticks have run, so the sound due at tick 1000 must still be silent.
    s.at(1, [&] {
        EXPECT_FALSE(played(SOUND_CONFIRM));
        pendingTicks = 1;
    });
    s.at(2, [&] {
        EXPECT_TRUE(played(SOUND_CONFIRM, 0));
        pendingTicks = 399;
    });
    s.at(3, [&] {
        EXPECT_FALSE(played(SOUND_END_LATE));
        pendingTicks = 1;
    });
    s.at(4, [&] {
        EXPECT_TRUE(played(SOUND_END_LATE, 0));
        pendingTicks = 199;
    });
    // 1399 + 1 + 199 = 1599, one tick before the results.
    s.at(5, [&] {
        EXPECT_FALSE(captionShown()) << "tick 1599";
        pendingTicks = FramePacer::kTicksPerFrame;  // a frame from tick 1600 on
    });
    s.at(6, [&] {
        EXPECT_TRUE(showsText(screen, font, "CONGRATULATIONS!", 400, 50, colorHighlight));
        EXPECT_TRUE(showsText(screen, font, "500", 400, 200, colorWhite));
        // Icons at x = 348 and 418, gaps for the others.
        for (int k = 0; k < 5; k++) {
            const int x = 313 + 35 * k;
            if (k == AWARD_CAPTAIN_PLANET || k == AWARD_MARTIAL_ARTS) {
                EXPECT_TRUE(iconAt(screen, x, 320, cellColour(kAwardStrip, k + 1))) << "award " << k;
            } else {
                // An absent award must leave its colour off the icon's middle, 16 pixels in from x
                // and at y 336.
                EXPECT_NE(pixel(screen, x + 16, 336), cellColour(kAwardStrip, k + 1)) << "award " << k;
            }
        }
        // The sky, the turning sprite round (170, 100) and both wave frames.
        EXPECT_EQ(pixel(screen, 790, 5), makecol(200, 244, 248));
        EXPECT_EQ(pixel(screen, 170, 100), cellColour(kTurningSprite, 1));
        EXPECT_GT(countColour(screen, 0, 400, 800, 460, cellColour(kWaveStrip, 1)), 1000);
        EXPECT_GT(countColour(screen, 0, 560, 800, 600, cellColour(kWaveStrip, 2)), 1000);
        pendingTicks = 500;  // the results stay
        // Enter is released at poll 7, and this press moves from the results to the unlock
        // message.
        key[KEY_ENTER] = 1;
    });
    s.up(7, {KEY_ENTER});
    s.at(8, [&] {
        EXPECT_TRUE(showsText(screen, font, "You unlocked the Beer Challenge!", 400, 287, colorWhite));
        EXPECT_TRUE(played(SOUND_BEER_JINGLE, 0));
        // The unlock shows here but is stored only once the message is dismissed (see below).
        EXPECT_EQ(beerUnlocked, 0);
        key[KEY_ENTER] = 1;
    });
    s.up(9, {KEY_ENTER});
    s.install();

    EXPECT_EQ(game.levelEnd(), PLAY_TO_MENU);
    // Polls 0 to 9 each ran, and levelEnd returned after the last one.
    EXPECT_EQ(s.polls, 10);
    EXPECT_EQ(timesPlayed(SOUND_CONFIRM), 1);
    EXPECT_EQ(timesPlayed(SOUND_END_LATE), 1);
    EXPECT_EQ(sounds.front(), std::make_pair(static_cast<int>(SOUND_VICTORY), 0));
    EXPECT_EQ(sounds.back(), std::make_pair(static_cast<int>(SOUND_MUSIC), 1));
    EXPECT_EQ(beerUnlocked, 1);
    std::ifstream file("data/high.dat", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    // The high-score file is read back whole and must be 439 bytes.
    ASSERT_EQ(bytes.size(), 439u);
    EXPECT_EQ(bytes[400], 1);  // saved at once
    EXPECT_EQ(game.state, STATE_GAME_OVER);
    EXPECT_EQ(pendingTicks.load(), 1);
}

TEST_F(VictoryTest, EnterHeldFromPlayEndsAtOnceAndOnlyNormalOrHardUnlocks) {
    struct Case {
        int difficulty;
        int beer;
        int score;
        int result;
    };
    // Easy without a new entry; a Beer Challenge (already unlocked) with a new record.
    for (const Case c : {Case{2, 0, 500, PLAY_TO_MENU}, Case{4, 1, 5000, PLAY_SHOW_HIGH_SCORES}}) {
        SCOPED_TRACE(c.difficulty);
        newGame(c.difficulty, 0, c.beer);
        beerUnlocked = c.beer;
        world.score = c.score;
        sounds.clear();
        clear_bitmap(game.buffer);
        pendingTicks = 5;
        // Enter is down before levelEnd starts and released at poll 0, so the scene ends without
        // drawing a frame.
        key[KEY_ENTER] = 1;
        KeyScript s;
        s.up(0, {KEY_ENTER});
        // A new Beer Challenge record opens the name entry: 'v' at poll 1 and Enter at poll 2 give
        // the name "v", three polls in all.
        if (c.beer) {
            s.at(1, [] { simulate_ukeypress('v', KEY_V); });
            s.at(2, [] { simulate_ukeypress('\r', KEY_ENTER); });
            s.everyPoll([] { pendingTicks = 1; });
        }
        s.install();
        EXPECT_EQ(game.levelEnd(), c.result);
        EXPECT_EQ(s.polls, c.beer ? 3 : 1);
        // The buffer was cleared, so the sky colour at (790, 5) would mean a frame was drawn.
        EXPECT_NE(pixel(game.buffer, 790, 5), makecol(200, 244, 248)) << "no frame was drawn";
        EXPECT_FALSE(played(SOUND_BEER_JINGLE));
        EXPECT_EQ(beerUnlocked, c.beer);
        EXPECT_EQ(game.beerActive, 0);
        if (c.beer) {
            EXPECT_STREQ(game.beerRecordName, "v");
        }
    }
}
