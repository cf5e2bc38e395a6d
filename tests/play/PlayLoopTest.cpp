#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "app/Colors.h"
#include "play/PlayFixture.h"
#include "play/PlayResult.h"
#include "support/KeyScript.h"

namespace {
// Counts pixels of one colour in a box of a bitmap.
int countColour(BITMAP* b, int x0, int y0, int x1, int y1, int colour) {
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) n += getpixel(b, x, y) == colour;
    return n;
}
}  // namespace

class PlayLoopTest : public PlayFixture {
protected:
    // Scripts the waits: step n runs at the n-th poll, and the timer counts
    // a frame's worth of ticks. Running out of steps means a wait would
    // never end.
    void script(std::vector<std::function<void()>> steps) {
        polls = 0;
        pollSteps = std::move(steps);
        input::setScript([this] {
            if (polls >= static_cast<int>(pollSteps.size()))
                throw std::runtime_error("a wait outlasted its script");
            pendingTicks = FramePacer::kTicksPerFrame;
            pollSteps[polls++]();
        });
    }

    int polls = 0;
    std::vector<std::function<void()>> pollSteps;
};

TEST_F(PlayLoopTest, RunsThePendingTicksUpToTheCatchUpLimit) {
    struct Case {
        int pending;
        int ticksRun;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 5}, Case{10, 5}}) {
        SCOPED_TRACE(c.pending);
        newGame(3);  // the ready state: each tick moves only the breathing
        pendingTicks = c.pending;
        game.teenCooldown = 10;  // counted down by every tick
        EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
        EXPECT_EQ(world.pulsePhase, c.ticksRun);
        EXPECT_EQ(game.teenCooldown, 10 - c.ticksRun);
        EXPECT_EQ(game.ticksThisFrame, c.ticksRun - 1);
        EXPECT_EQ(pendingTicks.load(), 0);
    }
}

TEST_F(PlayLoopTest, StartBlinksWhileReady) {
    game.startBlink = 99;
    pendingTicks = 3;
    game.playFrame();
    EXPECT_EQ(game.startBlink, 1);  // 100, then 101 wraps to 0, then 1
    // Not while playing.
    game.state = STATE_PLAYING;
    pendingTicks = 3;
    game.playFrame();
    EXPECT_EQ(game.startBlink, 1);
}

TEST_F(PlayLoopTest, ReadyStateStartsOnEnterOrJoystickAndLeavesOnEsc) {
    world.bubbleVisible = 0.0f;
    key[KEY_ENTER] = 1;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(game.state, STATE_PLAYING);
    EXPECT_EQ(game.startDelay, 75);
    EXPECT_EQ(world.bubbleVisible, 1.0f);
    key[KEY_ENTER] = 0;

    newGame(3);
    joy[0].button[0].b = 1;
    game.playFrame();
    EXPECT_EQ(game.state, STATE_READY);  // no usable joystick
    joystickMissing = 0;
    game.playFrame();
    EXPECT_EQ(game.state, STATE_PLAYING);
    joy[0].button[0].b = 0;
    joystickMissing = 1;

    // ENTER held in the ready state while ticks run starts play; it does not pause.
    newGame(3);
    KeyScript noWaits;
    noWaits.install();
    key[KEY_ENTER] = 1;
    pendingTicks = 2;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(noWaits.polls, 0);
    EXPECT_EQ(game.state, STATE_PLAYING);
    key[KEY_ENTER] = 0;

    // ESC held in the ready state leaves at once, with ticks pending or none,
    // and no pause screen waits for it to be let go.
    for (int pending : {0, 1, 5}) {
        newGame(3);
        KeyScript noPause;
        noPause.install();
        key[KEY_ESC] = 1;
        pendingTicks = pending;
        EXPECT_EQ(game.playFrame(), PLAY_TO_MENU) << pending;
        EXPECT_EQ(noPause.polls, 0) << pending;
        EXPECT_EQ(world.pulsePhase, pending == 5 ? 5 : pending) << "the ticks still ran";
    }
    // ESC in the playing state opens the pause screen instead (with a tick).
    startPlaying();
    script({[] { key[KEY_ESC] = 0; }, [] { key[KEY_ENTER] = 1; }, [] { key[KEY_ENTER] = 0; }});
    key[KEY_ESC] = 1;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    pendingTicks = 1;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(polls, 3);
}

TEST_F(PlayLoopTest, EnterPausesOnlyAfterTheStartDelay) {
    key[KEY_ENTER] = 1;
    game.playFrame();
    ASSERT_EQ(game.state, STATE_PLAYING);
    script({[] { key[KEY_ENTER] = 0; }, [] { key[KEY_ENTER] = 1; }, [] { key[KEY_ENTER] = 0; }});
    for (int pass = 0; pass < 37; pass++) {
        pendingTicks = 2;
        EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    }
    EXPECT_EQ(polls, 0);  // 74 ticks with ENTER held and no pause
    EXPECT_EQ(game.startDelay, 1);
    pendingTicks = 1;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(polls, 3);  // the 75th tick paused; ENTER resumed
    EXPECT_EQ(game.state, STATE_PLAYING);
}

TEST_F(PlayLoopTest, SecondEscOnThePauseScreenQuits) {
    startPlaying();
    world.beerTicks = 1000;
    clear_to_color(game.buffer, 0x1234);
    script({[] { key[KEY_ESC] = 0; }, [] { key[KEY_ESC] = 1; }});
    key[KEY_ESC] = 1;
    pendingTicks = 3;
    EXPECT_EQ(game.playFrame(), PLAY_TO_MENU);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(world.beerTicks, 0);  // not restored: the caller resets the world
    // The frozen frame is darkened through the mesh and shows the texts.
    EXPECT_EQ(pixel(game.buffer, 0, 0), 0);
    EXPECT_EQ(pixel(game.buffer, 1, 0), 0x1234);
    EXPECT_EQ(pixel(game.buffer, 0, 1), 0x1234);
    EXPECT_GT(countColour(screen, 370, 245, 430, 262, colorHighlight), 20);
    EXPECT_GT(countColour(screen, 320, 320, 480, 337, colorWhite), 40);
}

TEST_F(PlayLoopTest, PauseTitleChangesColourEveryHundredFrames) {
    startPlaying();
    const auto title = [] { return countColour(screen, 370, 245, 430, 262, colorHighlight); };
    const auto white = [] { return countColour(screen, 370, 245, 430, 262, colorWhite); };
    // Poll 0 ends the wait for ESC to be let go and gives the ticks of two
    // frames; after that poll n follows frame n + 1.
    std::vector<std::function<void()>> steps(202, [] {});
    steps[0] = [] { key[KEY_ESC] = 0; };
    steps[98] = [&] { EXPECT_GT(title(), 0) << "frame 99"; };
    steps[99] = [&] {
        EXPECT_EQ(title(), 0) << "frame 100";
        EXPECT_GT(white(), 0);
    };
    steps[199] = [&] { EXPECT_EQ(title(), 0) << "frame 200"; };
    steps[200] = [&] {
        EXPECT_GT(title(), 0) << "frame 201";
        key[KEY_ENTER] = 1;
    };
    steps[201] = [] { key[KEY_ENTER] = 0; };
    script(steps);
    key[KEY_ESC] = 1;
    pendingTicks = 1;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(polls, 202);
}

TEST_F(PlayLoopTest, PauseDropsItsBacklogAndKeepsTheFrameStill) {
    startPlaying();
    world.beerTicks = 500;
    script({[] { key[KEY_ESC] = 0; },
            [] {
                EXPECT_EQ(world.beerTicks, 0);
                pendingTicks += 100;  // the timer ran on meanwhile
                key[KEY_ENTER] = 1;
            },
            [] { key[KEY_ENTER] = 0; }});
    key[KEY_ESC] = 1;
    pendingTicks = 4;
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(world.pulsePhase, 1);  // only the tick that paused
    EXPECT_EQ(pendingTicks.load(), 0);
    EXPECT_EQ(world.beerTicks, 499);
}

TEST_F(PlayLoopTest, EnterDownAsThePauseScreenOpensResumesWithoutAFrame) {
    startPlaying();
    script({[] {
                key[KEY_ESC] = 0;
                key[KEY_ENTER] = 1;
            },
            [] { key[KEY_ENTER] = 0; }});
    key[KEY_ESC] = 1;
    pendingTicks = 1;
    clear_to_color(screen, 0x0F0F);
    EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(pixel(screen, 0, 0), 0x0F0F);  // nothing was presented
}

using ShotTest = PlayFixture;

namespace {
Shot& fire(int x, int y) {
    Shot& s = shotPool[0];
    s.alive = 1;
    s.x = x;
    s.y = y + 5;  // it rises 5 before the test
    return s;
}
}  // namespace

TEST_F(ShotTest, HitsOnlyThreePixelsInsideTheEdges) {
    startPlaying();
    const int top = static_cast<int>(game.cameraY) + 300;
    Actor& fish = placeActor(20, SPR_FISH2, 100, top, 64, 47);
    const int misses[][2] = {{102, top + 20}, {130, top + 2}, {162, top + 20}, {130, top + 45}};
    for (const auto& m : misses) {
        Shot& s = fire(m[0], m[1]);
        game.stepShots();
        EXPECT_EQ(s.alive, 1) << m[0] << "," << m[1] - top;
        EXPECT_EQ(fish.alive, 1);
    }
    const int hits[][2] = {{103, top + 20}, {130, top + 3}, {161, top + 20}, {130, top + 44}};
    for (const auto& h : hits) {
        fish.alive = 1;
        Shot& s = fire(h[0], h[1]);
        game.stepShots();
        EXPECT_EQ(s.alive, 0) << h[0] << "," << h[1] - top;
        EXPECT_EQ(fish.alive, 0);
    }
}

TEST_F(ShotTest, PassesThroughLaserProofKindsAndHitsOneActor) {
    startPlaying();
    const int top = static_cast<int>(game.cameraY) + 300;
    for (int kind : {SPR_WALL, SPR_CHECKPOINT, SPR_POWERUP, SPR_TEEN}) {
        SCOPED_TRACE(kind);
        Actor& proof = placeActor(10, kind, 100, top, 100, 100);
        Actor& first = placeActor(11, SPR_BARREL, 100, top, 100, 100);
        Actor& second = placeActor(12, SPR_FISH1, 100, top, 100, 100);
        fire(150, top + 50);
        game.stepShots();
        EXPECT_EQ(proof.alive, 1);
        EXPECT_EQ(first.alive, 0);
        EXPECT_EQ(second.alive, 1);
        EXPECT_EQ(shotPool[0].alive, 0);
    }
}

TEST_F(ShotTest, LeavesOnceMoreThanTwentyAboveTheScreen) {
    struct Case {
        int above;  // how far above the screen the shot is after its rise
        int alive;
    };
    for (const Case c : {Case{19, 1}, Case{20, 1}, Case{21, 0}}) {
        SCOPED_TRACE(c.above);
        startPlaying();
        Shot& s = fire(100, static_cast<int>(game.cameraY) - c.above);
        game.stepShots();
        EXPECT_EQ(s.alive, c.alive);
    }
}

TEST_F(ShotTest, RisesAndLeavesAboveTheScreen) {
    startPlaying();
    const int camera = static_cast<int>(game.cameraY);
    Shot& s = fire(100, camera - 19);
    game.stepShots();
    EXPECT_EQ(s.y, camera - 19);
    EXPECT_EQ(s.alive, 1);
    game.stepShots();
    EXPECT_EQ(s.alive, 0);
    // A shot out of flight stays where it is.
    game.stepShots();
    EXPECT_EQ(s.y, camera - 24);
}

TEST_F(ShotTest, ComboStingAtFifteenAndMartialArtsOnce) {
    startPlaying(3);
    world.laserTicks = 1000;
    const int top = static_cast<int>(game.cameraY) + 300;
    const auto kill = [&] {
        placeActor(20, SPR_FISH1, 100, top, 66, 64);
        fire(130, top + 30);
        game.stepShots();
        ASSERT_EQ(actorPool[20].alive, 0);
    };
    world.combo = 14;
    kill();
    EXPECT_EQ(world.combo, 15);
    EXPECT_EQ(world.awards[3], 0);
    EXPECT_EQ(world.score, -450);

    world.combo = 29;
    kill();
    EXPECT_EQ(world.combo, 30);
    EXPECT_EQ(world.awards[3], 1);
    EXPECT_EQ(game.bonusAmount, 150000);
    EXPECT_EQ(game.bonusTicks, 100);
    EXPECT_EQ(world.score, -450 + 150000);
    kill();
    EXPECT_EQ(world.combo, 31);
    EXPECT_EQ(world.score, -450 + 150000);

    // Touch kills may carry the combo past 30 first; the next laser kill awards.
    newGame(3);
    game.state = STATE_PLAYING;
    world.laserTicks = 1000;
    world.combo = 35;
    kill();
    EXPECT_EQ(world.awards[3], 1);
    EXPECT_EQ(world.score, -450 + 150000);
}

TEST_F(ShotTest, KillsAfterThePowerEndedCountNothing) {
    startPlaying(3);
    world.laserTicks = 0;
    world.combo = 29;
    const int top = static_cast<int>(game.cameraY) + 300;
    placeActor(20, SPR_FISH1, 100, top, 66, 64);
    fire(130, top + 30);
    game.stepShots();
    EXPECT_EQ(actorPool[20].alive, 0);
    EXPECT_EQ(world.combo, 29);
    EXPECT_EQ(world.awards[3], 0);
    EXPECT_EQ(world.score, -450);
}

TEST_F(ShotTest, LowDetailLeftoversBeyondSlot49CannotBeHit) {
    startPlaying(3);
    const int top = static_cast<int>(game.cameraY) + 300;
    Actor& leftover = placeActor(60, SPR_FISH1, 100, top, 66, 64);
    newGame(3, 1);
    game.state = STATE_PLAYING;
    world.laserTicks = 1000;
    ASSERT_EQ(leftover.alive, 1);
    Shot& s = fire(130, top + 30);
    game.stepShots();
    EXPECT_EQ(leftover.alive, 1);
    EXPECT_EQ(s.alive, 1);
    EXPECT_EQ(world.combo, 0);
}

TEST_F(PlayLoopTest, HoldingSSavesAScreenshotEveryPass) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wobbin_shot_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path home = fs::current_path();
    fs::current_path(dir);
    game.playFrame();
    EXPECT_FALSE(fs::exists("scr.bmp"));
    key[KEY_S] = 1;
    game.playFrame();
    EXPECT_GT(fs::file_size("scr.bmp"), 800u * 600u * 2u);
    fs::remove("scr.bmp");
    game.playFrame();
    EXPECT_TRUE(fs::exists("scr.bmp"));
    fs::current_path(home);
    fs::remove_all(dir);
}
