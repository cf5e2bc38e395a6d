#include "play/PlayFixture.h"
#include "play/PlayResult.h"
#include "play/WorldDigest.h"
#include "support/InputRecording.h"

using WorldDigestTest = PlayFixture;

// The picture has its own random numbers and the teens on screen are counted
// by the tick, so a slow machine that draws fewer frames plays the same game.
TEST_F(WorldDigestTest, AGameIsTheSameWhetherOrNotFramesWereDrawn) {
    const InputRecording input = InputRecording::wandering(5, 12000);
    const auto play = [&](int beer, bool draw) {
        input::setScript([] {});  // the mine's flash does not really pause
        seedRandom(input.seed);
        actorPool.clear();
        newGame(3, 0, beer);
        game.state = STATE_PLAYING;
        for (std::size_t t = 0; t < input.keys.size(); t++) {
            input.apply(t);
            world.graceTicks = 800;  // shielded, so the game lasts
            pendingTicks = 1;
            game.ticksThisFrame = -1;
            EXPECT_EQ(game.runTick(), PLAY_CONTINUE);
            if (draw && t % 3 == 0) game.drawFrame();
        }
        return worldDigest();
    };
    for (int beer = 0; beer <= 1; beer++) {
        SCOPED_TRACE(beer ? "Beer Challenge" : "Normal");
        EXPECT_EQ(play(beer, false), play(beer, true));
    }
}
