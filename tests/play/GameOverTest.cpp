/*
 * Tests the game-over screen on top of the end-screen fixture. A KeyScript answers the polls that
 * gameOver waits on, and each test then checks the choice it returns, the game state, the sounds
 * and ticks left over, and what was drawn to the screen. The first test runs three climbs with
 * different checkpoints and awards and reads the score, progress line and award icons. The second
 * starts with ENTER still held, and has a record-beating Beer Challenge score go through name
 * entry.
 */
#include <cstdio>

#include "app/Colors.h"
#include "frontend/EndScreenFixture.h"
#include "play/Award.h"
#include "play/PlayResult.h"

class GameOverTest : public EndScreenFixture {};

TEST_F(GameOverTest, ShowsScoreCheckpointsClimbAndAwardIcons) {
    struct Case {
        float climbed;  // share of the level the camera has risen
        int checkpoints;
        std::vector<int> awards;
        int percent;
    };
    for (const Case& c : {Case{0.0f, 0, {}, 0}, Case{0.375f, 3, {AWARD_KING, AWARD_MARTIAL_ARTS}, 38},
                          Case{1.0f, 9, {AWARD_OPPORTUNITY}, 100}}) {
        SCOPED_TRACE(c.percent);
        startPlaying(3);
        sounds.clear();
        world.score = 500;  // below the table: no name entry
        world.checkpointsPassed = c.checkpoints;
        world.beerTicks = 200;
        for (int a : c.awards) world.awards[a] = 1;
        // The camera starts at the bottom and rises as the level is climbed, so a climb of 0.375
        // leaves it at 0.625 of the level's length; the case expects 37.5% to show as 38.
        game.cameraY = game.levelLength * (1.0f - c.climbed);
        clear_to_color(game.buffer, makecol(200, 200, 200));
        clear_bitmap(screen);

        KeyScript s;
        // Poll 0 is the pause, before the screen changes.
        s.at(0, [] { EXPECT_NE(game.state, STATE_GAME_OVER); });
        s.down(1, {KEY_ENTER}).up(2, {KEY_ENTER}).install();
        EXPECT_EQ(game.gameOver(), PLAY_AGAIN);
        // Poll 0 is the pause, poll 1 presses ENTER and poll 2 lets it go.
        EXPECT_EQ(s.polls, 3);
        EXPECT_EQ(game.state, STATE_GAME_OVER);
        EXPECT_EQ(world.beerTicks, 0);
        EXPECT_EQ(pendingTicks.load(), 1);
        EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{SOUND_GAME_OVER, 0}, {SOUND_READY, 0}}));

        // The frozen frame, meshed and tinted dark blue, is on the screen.
        EXPECT_EQ(pixel(screen, 0, 0), 0);
        const int tinted = pixel(screen, 1, 1);
        EXPECT_LT(getr16(tinted), 110);
        EXPECT_LT(getg16(tinted), 110);
        EXPECT_GT(getb16(tinted), 190);

        char line[40];
        std::snprintf(line, sizeof line, "%d / %d (%d%%)", c.checkpoints, game.checkpointsTotal,
                      c.percent);
        EXPECT_TRUE(showsText(screen, font, "Game Over", 400, 50, colorHighlight));
        EXPECT_TRUE(showsText(screen, font, "500", 400, 200, colorWhite));
        EXPECT_TRUE(showsText(screen, font, line, 400, 350, colorWhite));
        EXPECT_TRUE(showsText(screen, font, "awards:", 400, 450, colorHighlight));
        // An icon for each award won, a gap for each other.
        for (int i = 0; i < 5; i++) {
            const bool won = world.awards[i] != 0;
            // Award cells sit 35 pixels apart, so the fifth award (i = 4) starts at x = 453.
            const int x = 313 + 35 * i;
            if (won) {
                EXPECT_TRUE(iconAt(screen, x, 500, cellColour(kAwardStrip, i + 1))) << "award " << i;
            } else {
                // A missing award is checked at one pixel, 16 in from the cell's corner, which
                // must not match that award's icon colour.
                EXPECT_NE(pixel(screen, x + 16, 516), cellColour(kAwardStrip, i + 1)) << "award " << i;
            }
        }
    }
}

TEST_F(GameOverTest, HeldEnterNeedsAFreshPressAndANewEntryShowsTheTable) {
    newGame(3, 0, 1);  // a Beer Challenge
    game.state = STATE_PLAYING;
    world.score = 5000;  // beats the record
    // ENTER is already down from play, so releasing it at poll 1 must not count as a press.
    key[KEY_ENTER] = 1;
    KeyScript s;
    s.up(1, {KEY_ENTER});
    s.at(2, [this] {
        EXPECT_FALSE(played(SOUND_NAME_ENTRY)) << "the release alone must not go on";
        key[KEY_ENTER] = 1;
    });
    s.up(3, {KEY_ENTER});
    // The name entry reads the keyboard buffer.
    s.at(4, [] { simulate_ukeypress('x', KEY_X); });
    s.at(5, [] { simulate_ukeypress('\r', KEY_ENTER); });
    // Every poll hands over one tick, so each wait can move on.
    s.everyPoll([] { pendingTicks = 1; });
    s.install();
    EXPECT_EQ(game.gameOver(), PLAY_SHOW_HIGH_SCORES);
    EXPECT_EQ(s.polls, 6);
    EXPECT_STREQ(game.beerRecordName, "x");
    EXPECT_EQ(game.beerActive, 0);
    EXPECT_EQ(pendingTicks.load(), 1);
    // Leaving for the high-score table plays no ready sound.
    EXPECT_FALSE(played(SOUND_READY));
}
