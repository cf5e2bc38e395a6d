#include <cstdlib>

#include "play/PlayFixture.h"
#include "play/PlayResult.h"
#include "support/InputRecording.h"

// Whole games played tick by tick from recorded input, with the game's
// invariants checked after every tick.
class SoakTest : public PlayFixture {
protected:
    struct Outcome {
        long ticks = 0;
        bool died = false;
        bool surfaced = false;
        int score = 0;
        unsigned long positions = 0;  // a digest of where every actor ended up
    };

    // Plays one game from the ready state until the tick before it ends. A
    // shielded bubble is kept in grace, so it climbs to the surface.
    Outcome play(int difficulty, int lowDetail, const InputRecording& input, long maxTicks,
                 bool shielded = false) {
        input::setScript([] {});  // the mine's flash does not really pause
        seedRandom(input.seed);
        newGame(difficulty, lowDetail);
        game.state = STATE_PLAYING;
        world.bubbleVisible = 1.0f;
        int leftovers[ActorPool::kSlots];
        for (int k = 0; k < ActorPool::kSlots; k++) leftovers[k] = actorPool[k].alive;

        Outcome out;
        int deaths = 0;
        for (; out.ticks < maxTicks; out.ticks++) {
            // The next update would run the Game Over sequence or the level end.
            if (world.deathTicks == 1.0f || game.surfaceTicks == 599) break;
            input.apply(static_cast<std::size_t>(out.ticks));
            if (shielded) world.graceTicks = 800;
            const float deathBefore = world.deathTicks;
            pendingTicks = 1;
            game.ticksThisFrame = -1;
            EXPECT_EQ(game.runTick(), PLAY_CONTINUE);
            if (deathBefore == 0.0f && world.deathTicks != 0.0f) deaths++;
            checkInvariants(leftovers);
            if (HasFailure()) return out;
        }
        EXPECT_LE(deaths, 1);
        out.died = world.deathTicks == 1.0f;
        out.surfaced = game.surfaceTicks == 599;
        out.score = world.score;
        for (int k = 0; k < actorPool.activeCount; k++)
            if (actorPool[k].alive) out.positions = out.positions * 31 + static_cast<unsigned>(actorPool[k].x * 7 + actorPool[k].y);
        return out;
    }

    void checkInvariants(const int* leftovers) {
        ASSERT_TRUE(actorPool.activeCount == 150 || actorPool.activeCount == 50);
        ASSERT_GE(world.life, 0);
        ASSERT_GE(world.size, 30 - 7);
        for (int k = 0; k < ActorPool::kSlots; k++) {
            const Actor& a = actorPool[k];
            if (k >= actorPool.activeCount) {
                // Slots beyond this game's share stay as they were.
                ASSERT_EQ(a.alive, leftovers[k]) << "slot " << k;
                continue;
            }
            if (!a.alive) continue;
            ASSERT_NE(a.sprite, nullptr) << "slot " << k;
            // Off either side an actor is removed on its next update; a bubble
            // may be emitted up to 30 pixels beyond its emitter.
            ASSERT_GE(a.x, -150 - 33) << "slot " << k;
            ASSERT_LE(a.x, 800 + 33) << "slot " << k;
            const float screenY = a.y - game.cameraY;
            ASSERT_LE(screenY, 980.0f) << "slot " << k;
            // Only a banner flying off the top may stay far above the screen.
            if (!a.is(SPR_CHECKPOINT)) {
                ASSERT_GE(screenY, -1100.0f) << "slot " << k;
            }
        }
    }
};

TEST_F(SoakTest, WholeGamesAtEveryDifficultyEndInDeathOrAtTheSurface) {
    constexpr long kLongest = 400000;
    for (int difficulty = 1; difficulty <= 4; difficulty++) {
        for (int lowDetail = 0; lowDetail <= 1; lowDetail++) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " low detail " << lowDetail);
            // Restless players die within a few thousand ticks; a few of them
            // make tens of thousands.
            long played = 0;
            for (unsigned seed = 1; played < 30000; seed++) {
                const InputRecording input = InputRecording::wandering(seed * 10 + difficulty, kLongest);
                const Outcome out = play(difficulty, lowDetail, input, kLongest);
                if (HasFailure()) return;
                EXPECT_TRUE(out.died) << out.ticks << " ticks";
                played += out.ticks;
            }
            // A bubble that cannot be hurt climbs the whole level.
            const InputRecording input = InputRecording::wandering(difficulty, kLongest);
            const Outcome out = play(difficulty, lowDetail, input, kLongest, true);
            if (HasFailure()) return;
            EXPECT_TRUE(out.surfaced) << out.ticks << " ticks";
        }
    }
}

TEST_F(SoakTest, AGameReplaysExactlyFromItsSeedAndInput) {
    const InputRecording input = InputRecording::wandering(7, 60000);
    const Outcome first = play(3, 0, input, 60000);
    const Outcome again = play(3, 0, input, 60000);
    EXPECT_EQ(first.ticks, again.ticks);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.positions, again.positions);
}

