#include <fstream>
#include <stdexcept>
#include <vector>

#include "frontend/EndScreenFixture.h"
#include "play/PlayResult.h"
#include "sound/Sound.h"
#include "support/InputRecording.h"

// A whole level climbed through the real play loop, then the win screen, the
// name entry and, on Normal or Hard!, the Beer Challenge unlock.
class WholeLevelTest : public EndScreenFixture {
protected:
    // Climbs with the up arrow, kept in grace so nothing can hurt the bubble,
    // and once on the win screen presses ENTER and A now and then. The play
    // loop's result.
    int climb(int difficulty) {
        InputRecording input;
        input.seed = 11;
        input.keys.assign(200000, InputRecording::UP);
        seedRandom(input.seed);
        newGame(difficulty);
        game.state = STATE_PLAYING;
        int polls = 0;
        input::setScript([&] {
            if (++polls > 400000) throw std::runtime_error("the level never ended");
            pendingTicks = 1;
            const bool down = polls % 40 < 20;
            // A keystroke as the key goes down: the name entry reads them.
            if (down && !key[KEY_A]) {
                simulate_ukeypress('a', KEY_A);
                simulate_ukeypress('\r', KEY_ENTER);
            }
            key[KEY_ENTER] = down;
            key[KEY_A] = down;
        });
        int result = PLAY_CONTINUE;
        for (std::size_t tick = 0; tick < input.keys.size() && result == PLAY_CONTINUE; tick++) {
            input.apply(tick);
            world.graceTicks = 800;
            pendingTicks = 1;
            result = game.playFrame();
        }
        input::setScript({});
        return result;
    }

    static int savedUnlock() {
        std::ifstream in("data/high.dat", std::ios::binary);
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        return bytes.size() == 439 ? bytes[400] : -1;
    }
};

TEST_F(WholeLevelTest, WinningOnNormalUnlocksTheBeerChallengeAndSavesIt) {
    const int result = climb(3);
    EXPECT_TRUE(played(SOUND_VICTORY));
    EXPECT_EQ(world.checkpointsPassed, 15);
    EXPECT_EQ(game.madeHighScore, 1);
    EXPECT_EQ(result, PLAY_SHOW_HIGH_SCORES);
    EXPECT_STREQ(game.highScores[0].name, "a");
    EXPECT_EQ(beerUnlocked, 1);
    EXPECT_EQ(savedUnlock(), 1);
    EXPECT_TRUE(played(SOUND_BEER_JINGLE));
}

TEST_F(WholeLevelTest, WinningOnVeryEasyUnlocksNothing) {
    const int result = climb(1);
    EXPECT_TRUE(played(SOUND_VICTORY));
    EXPECT_EQ(world.checkpointsPassed, 4);
    EXPECT_EQ(result, PLAY_SHOW_HIGH_SCORES);
    EXPECT_EQ(beerUnlocked, 0);
    EXPECT_EQ(savedUnlock(), 0);
    EXPECT_FALSE(played(SOUND_BEER_JINGLE));
}
