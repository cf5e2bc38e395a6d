/*
 * Drives world.update and game.followCamera a tick at a time from hand-set world and game fields
 * and held keys, checking rise and steering speeds, edge stops, the grace and power timers and
 * their payouts, awards, laser shots, checkpoint banners, parallax, camera correction and the two
 * ends of a game. Most tests start from startPlaying or newGame, so each case begins with a fresh
 * game before its fields are changed. Random rolls are steered by seeding and counted with
 * rollsTaken, so a test can tell whether a roll happened without depending on what it drew. The
 * end tests use EndScreenFixture and a KeyScript, so the screens that open when a game ends can be
 * left.
 */
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "frontend/EndScreenFixture.h"
#include "play/PlayFixture.h"
#include "play/PlayResult.h"
#include "play/Steering.h"
#include "sound/Sound.h"
#include "support/RandomRolls.h"

using WorldUpdateTest = PlayFixture;

// Without startPlaying the game stays in the ready state, where held keys steer nothing, the laser
// neither fires nor counts down, and grace does not run.
TEST_F(WorldUpdateTest, ReadyStateOnlyBreathes) {
    key[KEY_UP] = key[KEY_RIGHT] = key[KEY_SPACE] = 1;
    world.laserTicks = 100;
    int largest = 0;
    // 79 ticks make one full breath: the size climbs from 75 to 82 and returns, with pulsePhase
    // back at 0.
    for (int i = 0; i < 79; i++) {
        EXPECT_EQ(world.update(), PLAY_CONTINUE);
        largest = std::max(largest, world.size);
    }
    EXPECT_EQ(largest, 82);
    EXPECT_EQ(world.size, 75);
    EXPECT_EQ(world.pulsePhase, 0);
    EXPECT_EQ(world.bubbleY, 150000.0f);
    EXPECT_EQ(world.bubbleX, 375.0f);
    EXPECT_EQ(world.graceTicks, 800);
    EXPECT_EQ(world.laserTicks, 100);
    EXPECT_EQ(shotPool[0].alive, 0);
}

TEST_F(WorldUpdateTest, RiseSpeedFollowsUpAndDown) {
    struct Case {
        int difficulty;
        int key;
        float rise;
    };
    // Rise is 1.0 plus the base speed, with 0.25 added for up and taken away for down: difficulty
    // 2 gives 1.0, 1.25 and 0.75, and difficulty 1 with down gives 1 - 0.25 - 0.25 = 0.5.
    const Case cases[] = {
        {2, 0, 1.0f}, {2, KEY_UP, 1.25f}, {2, KEY_DOWN, 0.75f}, {1, KEY_DOWN, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        startPlaying(c.difficulty);
        if (c.key) key[c.key] = 1;
        const float y = world.bubbleY, camera = game.cameraY;
        world.update();
        // The camera and the checkpoint distance move by the same amount as the bubble on this
        // tick.
        EXPECT_FLOAT_EQ(y - world.bubbleY, c.rise);
        EXPECT_FLOAT_EQ(camera - game.cameraY, c.rise);
        EXPECT_FLOAT_EQ(world.checkpointDistance, c.rise);
        if (c.key) key[c.key] = 0;
    }
}

TEST_F(WorldUpdateTest, SteeringAcceleratesAgainstDrag) {
    startPlaying();
    key[KEY_RIGHT] = 1;
    world.update();
    // One tick adds a push of 0.02 and then multiplies by the drag of 0.992.
    EXPECT_NEAR(world.bubbleVelX, 0.02 * 0.992, 1e-6);
    EXPECT_NEAR(world.bubbleX, 375.0 + 0.02 * 0.992, 1e-4);
    // Held long enough the speed settles where drag eats the push: 2.48.
    world.bubbleX = 0.0f;
    for (int i = 0; i < 300; i++) {
        world.update();
        // Moving the bubble back to 0 keeps it clear of the right edge stop while the speed
        // builds.
        if (world.bubbleX > 400.0f) world.bubbleX = 0.0f;
    }
    // The speed follows v = (v + 0.02) * 0.992, whose fixed point is 0.02 * 0.992 / 0.008 = 2.48;
    // after 300 ticks it is still rising towards that value.
    const float settled = world.bubbleVelX;
    world.update();
    EXPECT_GT(world.bubbleVelX, settled);
    EXPECT_LT(world.bubbleVelX, 2.48f);
    key[KEY_RIGHT] = 0;
    // Let go, the bubble drifts to a stop.
    for (int i = 0; i < 2000; i++) {
        world.update();
        // Pinning x at 300 keeps the drifting bubble away from both edges, so drag alone brings
        // the speed down.
        world.bubbleX = 300.0f;
    }
    EXPECT_NEAR(world.bubbleVelX, 0.0f, 1e-6);
}

TEST_F(WorldUpdateTest, BubbleStopsTenPixelsPastEitherEdge) {
    startPlaying();
    world.size = 75;
    world.pulsePhase = 1;  // no size change on the next tick
    // 760 plus a drift of about 5 would pass the right stop, so x is clamped.
    world.bubbleX = 760.0f;
    world.bubbleVelX = 5.0f;
    world.update();
    EXPECT_FLOAT_EQ(world.bubbleX, 762.0f);  // 810 - 48
    EXPECT_GT(world.bubbleVelX, 4.9f);       // the edge does not stop the drift
    // From -8, a drift of -5 would reach -13; the left stop is at -10, ten pixels past the edge.
    world.bubbleX = -8.0f;
    world.bubbleVelX = -5.0f;
    world.update();
    EXPECT_FLOAT_EQ(world.bubbleX, -10.0f);
}

TEST_F(WorldUpdateTest, BeerSwapsLeftAndRight) {
    startPlaying();
    // 3500 is also the buzz a Beer Challenge starts with.
    world.beerTicks = 3500;
    key[KEY_RIGHT] = 1;
    world.update();
    EXPECT_LT(world.bubbleVelX, 0.0f);
    EXPECT_EQ(world.beerTicks, 3499);
    key[KEY_RIGHT] = 0;
    key[KEY_LEFT] = 1;
    world.bubbleVelX = 0.0f;
    world.update();
    EXPECT_GT(world.bubbleVelX, 0.0f);
    // The buzz wears off and steering is normal again.
    world.beerTicks = 1;
    world.bubbleVelX = 0.0f;
    world.update();
    EXPECT_EQ(world.beerTicks, 0);
    EXPECT_LT(world.bubbleVelX, 0.0f);

    // In a Beer Challenge the buzz never wears off.
    newGame(2, 0, 1);
    game.state = STATE_PLAYING;
    // After 100 ticks of the challenge the buzz is still at its full 3500.
    ticks(100);
    EXPECT_EQ(world.beerTicks, 3500);
}

TEST_F(WorldUpdateTest, SteeringPrioritiesAndJoystick) {
    // With all four arrows held, up beats down and left beats right.
    key[KEY_UP] = key[KEY_DOWN] = key[KEY_LEFT] = key[KEY_RIGHT] = 1;
    EXPECT_EQ(readSteering(TickInput::read()), STEER_UP | STEER_LEFT);
    key[KEY_UP] = key[KEY_LEFT] = 0;
    EXPECT_EQ(readSteering(TickInput::read()), STEER_DOWN | STEER_RIGHT);
    key[KEY_DOWN] = key[KEY_RIGHT] = 0;
    EXPECT_EQ(readSteering(TickInput::read()), 0);

    // Button 1 and the stick's d2 mean down and right, but they are ignored while joystickMissing
    // is set.
    joy[0].button[1].b = 1;
    joy[0].stick[0].axis[0].d2 = 1;
    EXPECT_EQ(readSteering(TickInput::read()), 0);  // no usable joystick
    joystickMissing = 0;
    EXPECT_EQ(readSteering(TickInput::read()), STEER_DOWN | STEER_RIGHT);
    // Button 0 and d1 win over button 1 and d2, just as up and left win on the keys.
    joy[0].button[0].b = 1;
    joy[0].stick[0].axis[0].d1 = 1;
    EXPECT_EQ(readSteering(TickInput::read()), STEER_UP | STEER_LEFT);
    joy[0].button[0].b = joy[0].button[1].b = 0;
    joy[0].stick[0].axis[0].d1 = joy[0].stick[0].axis[0].d2 = 0;
    // The joystick is marked missing again, so later tests read only the keys.
    joystickMissing = 1;
}

TEST_F(WorldUpdateTest, GraceBlinksAndCountsOnlyOutsideTheIntro) {
    startPlaying();
    world.graceTicks = 45;
    world.graceFromPower = 1;
    world.update();
    EXPECT_EQ(world.graceTicks, 44);
    EXPECT_EQ(world.blinkPhase, 39);
    ticks(39);
    EXPECT_EQ(world.blinkPhase, 40);  // wrapped from 0
    // Four more ticks bring grace to 45 - 1 - 39 - 4 = 1.
    ticks(4);
    EXPECT_EQ(world.graceTicks, 1);
    EXPECT_EQ(world.graceFromPower, 1);
    // The last grace tick also clears graceFromPower and stops the blinking.
    world.update();
    EXPECT_EQ(world.graceTicks, 0);
    EXPECT_EQ(world.graceFromPower, 0);
    EXPECT_EQ(world.blinkPhase, 0);

    // In the intro the grace timer stands still.
    game.state = STATE_INTRO;
    world.graceTicks = 10;
    world.update();
    EXPECT_EQ(world.graceTicks, 10);
}

TEST_F(WorldUpdateTest, TouchKillEndAloneStartsGraceAndPays) {
    startPlaying(3);
    // The power has two ticks left and no laser is running, so its end alone starts grace.
    world.touchKillTicks = 2;
    world.combo = 7;
    world.graceTicks = 0;
    world.blinkPhase = 7;
    world.update();
    // The combo is paid only on the tick the power runs out.
    EXPECT_EQ(world.combo, 7);
    world.update();
    EXPECT_EQ(world.touchKillTicks, 0);
    EXPECT_EQ(world.graceTicks, 800);
    EXPECT_EQ(world.blinkPhase, 40);
    EXPECT_EQ(world.graceFromPower, 1);
    // The payout is combo times difficulty times 1000, 7 * 3 * 1000 = 21000, added straight to the
    // starting score of -450.
    EXPECT_EQ(game.bonusAmount, 21000);
    EXPECT_EQ(game.bonusTicks, 100);
    EXPECT_EQ(world.score, -450 + 21000);
    EXPECT_EQ(world.combo, 0);
}

TEST_F(WorldUpdateTest, WithBothPowersOnlyTheLaterEndPays) {
    // The laser ends first: nothing happens until the touch-kill power ends.
    startPlaying(2);
    world.graceTicks = 0;
    world.laserTicks = 1;
    world.touchKillTicks = 3;
    world.combo = 5;
    world.update();
    EXPECT_EQ(world.laserTicks, 0);
    EXPECT_EQ(world.graceTicks, 0);
    EXPECT_EQ(world.combo, 5);
    EXPECT_EQ(game.bonusTicks, 0);
    world.combo = 9;  // touch kills go on counting
    ticks(2);
    // Combo 9 on difficulty 2 pays 9 * 2 * 1000 = 18000.
    EXPECT_EQ(world.graceTicks, 800);
    EXPECT_EQ(game.bonusAmount, 18000);
    EXPECT_EQ(world.combo, 0);

    // The touch-kill power ends first: a grace without payout, then the
    // laser's end pays for both.
    startPlaying(2);
    world.graceTicks = 0;
    world.touchKillTicks = 1;
    world.laserTicks = 100;
    world.combo = 4;
    world.update();
    // Grace starts and is marked as coming from a power, but the combo waits for the laser to end.
    EXPECT_EQ(world.graceTicks, 800);
    EXPECT_EQ(world.graceFromPower, 1);
    EXPECT_EQ(world.combo, 4);
    EXPECT_EQ(game.bonusTicks, 0);
    world.combo = 6;
    // 99 more ticks run the laser down from 99 to 0.
    ticks(99);
    EXPECT_EQ(world.laserTicks, 0);
    // The combo of 6 is paid as 6 * 2 * 1000.
    EXPECT_EQ(game.bonusAmount, 12000);
    EXPECT_EQ(world.combo, 0);
    EXPECT_EQ(world.graceTicks, 800);  // started again by the laser's end
}

TEST_F(WorldUpdateTest, BigBoyAfterExactlyTenThousandBigTicks) {
    startPlaying(4);
    world.size = 60;  // below 85 the count only pauses
    // A full 79-tick breath below 85 adds nothing to the count, as the 9999 checked after the next
    // 9999 ticks shows.
    ticks(79);
    world.size = 100;  // breathing keeps it at 93 or more
    ticks(9999);
    EXPECT_EQ(world.bigTicks, 9999);
    EXPECT_EQ(world.awards[2], 0);
    const int before = world.score;
    // The 10000th tick at size 85 or more gives the award and resets the count.
    ticks(1);
    EXPECT_EQ(world.awards[2], 1);
    EXPECT_EQ(world.bigTicks, 0);
    EXPECT_EQ(world.score, before + 200000);
    EXPECT_EQ(game.bonusAmount, 200000);
    EXPECT_EQ(game.bonusTicks, 100);
    // Once the award is given, the count stays at 0 and pays nothing more.
    ticks(20000);
    EXPECT_EQ(world.bigTicks, 0);
    EXPECT_EQ(world.score, before + 200000);
}


TEST_F(WorldUpdateTest, OpportunityAtExactlyTwentyFivePowerups) {
    startPlaying(3);
    world.powerupsTaken = 24;
    // At 24 powerups the award is not given.
    world.update();
    EXPECT_EQ(world.awards[4], 0);
    world.powerupsTaken = 25;
    const int score = world.score;
    heard().clear();
    world.update();
    // The second update at 25 checks that the award does not repeat; it adds no score.
    world.update();
    EXPECT_EQ(world.awards[4], 1);
    EXPECT_EQ(world.score, score);
    EXPECT_EQ(heard(), std::vector<int>{SOUND_OPPORTUNITY});  // once
}

TEST_F(WorldUpdateTest, LaserFiresAlternatelyWithCooldown) {
    startPlaying();
    world.laserTicks = 1000;
    key[KEY_SPACE] = 1;
    // The first shot leaves from the left edge, x + 0, and flips laserSide for the next shot.
    world.update();
    EXPECT_EQ(shotPool[0].alive, 1);
    EXPECT_EQ(shotPool[0].x, static_cast<int>(world.bubbleX + 0.0f));
    // A cooldown of 38 leaves the next 37 updates without a shot; the 38th fires.
    EXPECT_EQ(world.laserCooldown, 38);
    EXPECT_EQ(world.laserSide, 1);
    ticks(37);
    EXPECT_EQ(shotPool[1].alive, 0);
    const float y = world.bubbleY;  // the shot leaves before the bubble rises
    world.update();
    EXPECT_EQ(shotPool[1].alive, 1);
    // The second shot leaves from the right side, 50 pixels across and 20 above where the bubble
    // was before this tick's rise.
    EXPECT_EQ(shotPool[1].x, static_cast<int>(50 + world.bubbleX));
    EXPECT_EQ(shotPool[1].y, static_cast<int>(y - 20.0f));
    ticks(37);
    world.update();
    EXPECT_EQ(shotPool[2].x, static_cast<int>(world.bubbleX));  // back to the left edge

    // All twenty in flight: the key does nothing, not even the cooldown.
    for (int k = 0; k < ShotPool::kSlots; k++) shotPool[k].alive = 1;
    world.laserCooldown = 0;
    world.update();
    EXPECT_EQ(world.laserCooldown, 0);

    // Without the laser power there is nothing to fire.
    for (int k = 0; k < ShotPool::kSlots; k++) shotPool[k].alive = 0;
    // With the shots cleared and laserTicks at 0, the missing power is the only reason nothing
    // fires.
    world.laserTicks = 0;
    world.update();
    EXPECT_EQ(shotPool[0].alive, 0);
}

TEST_F(WorldUpdateTest, CheckpointBannerEvery9400Pixels) {
    startPlaying(2);  // rises exactly 1.0 a tick
    world.checkpointDistance = 9398.5f;
    world.spawnDistance = 9397.0f;
    world.update();
    EXPECT_EQ(actorPool[8].alive, 0);
    // spawnDistance was 1.5 behind, so the gate opened and spawnDistance moved up to the new
    // distance of 9399.5; the banner is not due yet.
    EXPECT_EQ(world.spawnDistance, 9399.5f);
    // Exactly one pixel more does not pass the gate, even beyond 9400.
    world.update();
    EXPECT_EQ(actorPool[8].alive, 0);
    EXPECT_EQ(world.checkpointDistance, 9400.5f);
    // Now 9401.5 is two pixels past spawnDistance, so the gate opens and the banner is placed in
    // slot 8.
    world.update();
    const Actor& banner = actorPool[8];
    EXPECT_EQ(banner.alive, 1);
    EXPECT_EQ(banner.visible, 1);
    EXPECT_EQ(banner.sprite, display.spriteHandle[SPR_CHECKPOINT]);
    EXPECT_EQ(banner.contact, 2);
    EXPECT_EQ(banner.x, 250);
    // The banner starts just above the screen, its own height of 59 above the camera.
    EXPECT_EQ(banner.y, static_cast<int>(game.cameraY - 59));
    EXPECT_EQ(banner.width, 300);
    EXPECT_EQ(banner.height, 59);
    // The part beyond 9400 is dropped.
    EXPECT_EQ(world.checkpointDistance, 0.0f);
    EXPECT_EQ(world.spawnDistance, 0.0f);
}

TEST_F(WorldUpdateTest, CheckpointWaitsForTheDistanceGate) {
    startPlaying(2);
    // After the rise, 9406 is only half a pixel past spawnDistance's 9405.5.
    world.checkpointDistance = 9405.0f;
    world.spawnDistance = 9405.5f;  // rolled a moment ago
    world.update();
    EXPECT_EQ(actorPool[8].alive, 0);
    EXPECT_EQ(world.checkpointDistance, 9406.0f);
    // The gate looks at the distance, not at this tick's rise: a dying
    // bubble does not rise but a due banner is still placed, once.
    world.deathTicks = 100.0f;
    // With spawnDistance at 0 the gate is open, even though nothing rises.
    world.spawnDistance = 0.0f;
    world.checkpointDistance = 9500.0f;
    world.update();
    EXPECT_EQ(actorPool[8].alive, 1);
    // Clearing the slot by hand shows that the next tick places no second banner, because the
    // distance was reset.
    actorPool[8].alive = 0;
    world.update();
    EXPECT_EQ(actorPool[8].alive, 0);
}

// The two ends of a game open their screens: these need the end screens' set-up.
using WorldEndTest = EndScreenFixture;

TEST_F(WorldEndTest, DeathCountdownEndsTheGame) {
    startPlaying(3);
    world.score = 0;  // below the table: no name entry
    KeyScript keys;
    keys.down(1, {KEY_ENTER}).up(2, {KEY_ENTER}).install();  // after the pause, ENTER
    // From 3, two updates count down to 1 and the third runs the Game Over sequence, which returns
    // PLAY_AGAIN.
    world.deathTicks = 3.0f;
    // A buzz that is still running is cleared when the game ends.
    world.beerTicks = 50;
    // Left is held to show that a dying bubble does not steer.
    key[KEY_LEFT] = 1;
    const float x = world.bubbleX, y = world.bubbleY;
    EXPECT_EQ(world.update(), PLAY_CONTINUE);
    EXPECT_EQ(world.update(), PLAY_CONTINUE);
    EXPECT_EQ(world.bubbleX, x);  // no steering while dying
    EXPECT_EQ(world.bubbleY, y);
    EXPECT_EQ(world.update(), PLAY_AGAIN);
    EXPECT_EQ(game.state, STATE_GAME_OVER);
    EXPECT_EQ(world.beerTicks, 0);
}

TEST_F(WorldEndTest, LevelEndsSixHundredTicksAfterTheSurface) {
    startPlaying(1);
    world.score = 0;
    KeyScript keys;
    // Leaves the win screen; the timer ticks on meanwhile.
    keys.down(0, {KEY_ENTER}).up(1, {KEY_ENTER}).everyPoll([] { pendingTicks = 1; }).install();
    // Half a pixel above the surface, one rise of 1.0 takes the bubble below zero and starts the
    // surface count.
    world.bubbleY = 0.5f;
    EXPECT_EQ(ticks(1), PLAY_CONTINUE);
    EXPECT_EQ(game.surfaceTicks, 1);
    // 598 more ticks bring the count to 599; the update after that is the 600th and ends the
    // level.
    EXPECT_EQ(ticks(598), PLAY_CONTINUE);
    EXPECT_EQ(world.update(), PLAY_TO_MENU);
    EXPECT_EQ(game.surfaceTicks, 600);
}

TEST_F(WorldUpdateTest, ParallaxScrollsAndWrapsWhileTheCameraMoves) {
    startPlaying(2);
    // Every layer moves 1.0 here: 249.5 + 1 passes 250 and 499 + 1 reaches 500, and both go to 0,
    // dropping any part beyond the wrap.
    game.parallax[0] = 249.5f;
    game.parallax[1] = 10.0f;
    game.parallax[2] = 499.0f;
    world.update();
    EXPECT_EQ(game.parallax[0], 0.0f);
    EXPECT_EQ(game.parallax[1], 11.0f);
    EXPECT_EQ(game.parallax[2], 0.0f);
    game.cameraY = 0.5f;  // the camera reaches the top: no more scrolling
    world.update();
    EXPECT_EQ(game.parallax[1], 11.0f);
}

using CameraTest = PlayFixture;

TEST_F(CameraTest, CorrectsOnePixelATickAndStaysInTheLevel) {
    newGame(2);
    const float start = game.cameraY;
    // Ten pixels off, the camera still moves only one pixel up.
    world.bubbleY -= 10.0f;
    game.followCamera();
    EXPECT_EQ(game.cameraY, start - 1.0f);
    // Now ten pixels the other way: one pixel down would pass the level length, which the camera
    // started at, so it stays.
    world.bubbleY += 20.0f;
    game.followCamera();
    EXPECT_EQ(game.cameraY, start);  // clamped to the level length
    game.followCamera();
    EXPECT_EQ(game.cameraY, start);

    // Half a pixel from the top with the bubble far above, the camera stops at 0 instead of going
    // to -0.5.
    game.cameraY = 0.5f;
    world.bubbleY = -300.0f;
    game.followCamera();
    EXPECT_EQ(game.cameraY, 0.0f);
    game.followCamera();
    EXPECT_EQ(game.cameraY, 0.0f);
}

TEST_F(WorldUpdateTest, OnlyALivePlayingBubbleRisesAndSteers) {
    struct Case {
        int state;
        float deathTicks;
        bool moves;
    };
    // A dying bubble, the intro and attract mode neither rise nor steer.
    const Case cases[] = {{STATE_PLAYING, 0.0f, true}, {STATE_PLAYING, 100.0f, false},
                          {STATE_INTRO, 0.0f, false}, {STATE_ATTRACT, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " dying " << c.deathTicks);
        startPlaying();
        game.state = c.state;
        world.deathTicks = c.deathTicks;
        key[KEY_RIGHT] = 1;
        world.update();
        key[KEY_RIGHT] = 0;
        // 150000 and 375 are the default game's start height and start x.
        EXPECT_EQ(world.bubbleY != 150000.0f, c.moves);
        EXPECT_EQ(world.bubbleX != 375.0f, c.moves);
    }
}

TEST_F(WorldUpdateTest, ParallaxScrollsWhileTheCameraIsBelowTheTopAndWraps) {
    struct Case {
        float cameraY;
        int layer;  // 0 nearest
        float offset;
        float offsetAfter;
    };
    // Easy rises 1.0 a tick; the layers wrap at 250, 375 and 500.
    const Case cases[] = {
        {1.5f, 0, 10.0f, 11.0f},    {1.0f, 0, 10.0f, 10.0f},    {100.0f, 0, 248.5f, 249.5f},
        {100.0f, 0, 249.0f, 0.0f},  {100.0f, 1, 373.0f, 374.0f}, {100.0f, 1, 374.0f, 0.0f},
        {100.0f, 2, 400.0f, 401.0f}, {100.0f, 2, 499.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraY << " layer " << c.layer << " offset "
                                        << c.offset);
        // A camera at 1.5 still scrolls but one at 1.0 does not; a layer that reaches its wrap
        // exactly goes to 0, so 249 + 1 wraps while 248.5 + 1 stays at 249.5.
        startPlaying(2);
        game.cameraY = c.cameraY;
        game.parallax[c.layer] = c.offset;
        world.update();
        EXPECT_EQ(game.parallax[c.layer], c.offsetAfter);
    }
}

TEST_F(WorldUpdateTest, BigBoyCountsFromSize85) {
    for (const int size : {84, 85}) {
        SCOPED_TRACE(size);
        startPlaying();
        world.pulsePhase = 1;  // no breath on this tick
        world.size = size;
        world.update();
        // Size 85 is counted on the very first tick, and 84 is not.
        EXPECT_EQ(world.bigTicks, size >= 85 ? 1 : 0);
    }
}

TEST_F(WorldUpdateTest, PowerTuneStartsFiftyTicksIntoAPower) {
    struct Case {
        bool touchKill;
        int ticks;
        int plays;  // of the power tune
        int loop;
    };
    // Only 3451 plays the tune; one tick more or less does not.
    const Case cases[] = {{true, 3451, 1, 1}, {false, 3451, 1, 0}, {true, 3452, 0, 0}, {false, 3450, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.touchKill ? "touch-kill " : "laser ") << c.ticks);
        startPlaying();
        std::vector<std::pair<int, int>> tunes;
        // The watcher records only the power tune, so other sounds from the tick do not count.
        setPlayWatcher([&](int slot, int loop) {
            if (slot == SOUND_START_POWER) tunes.push_back({slot, loop});
        });
        (c.touchKill ? world.touchKillTicks : world.laserTicks) = c.ticks;
        world.update();
        setPlayWatcher({});
        ASSERT_EQ(static_cast<int>(tunes.size()), c.plays);
        if (c.plays) {
            EXPECT_EQ(tunes[0].second, c.loop);  // looped for touch-kill, once for the laser
        }
    }
}

TEST_F(WorldUpdateTest, SurfaceIsPassedBelowZero) {
    struct Case {
        float bubbleY;
        int surfaceTicks;
    };
    // Rising 1.0 from 1.0 lands exactly on 0, which is not past the surface; from 0.5 the bubble
    // reaches -0.5.
    for (const Case c : {Case{1.0f, 0}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.bubbleY);
        startPlaying(2);  // rises exactly 1.0
        world.bubbleY = c.bubbleY;
        world.update();
        EXPECT_EQ(game.surfaceTicks, c.surfaceTicks);
    }
}

TEST_F(WorldUpdateTest, SpawnRollUsesThisTicksRiseSpeed) {
    struct Case {
        int key;
        int roll;  // of 0..10179; below the rise speed plus 100 wins
        bool rolls;
    };
    // Easy rises 1.0 a tick, 1.25 with up, 0.75 with down.
    const Case cases[] = {{0, 100, true}, {0, 101, false}, {KEY_UP, 101, true}, {KEY_DOWN, 100, true},
                          {KEY_DOWN, 101, false}};
    // Roll 101 loses at rise 1.0, since 101 is not below 101, but wins at 1.25, where the bound is
    // 101.25; with down the bound is 100.75, so 100 wins and 101 loses.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " roll " << c.roll);
        startPlaying(2);
        world.checkpointDistance = 100.0f;
        if (c.key) key[c.key] = 1;
        // The chosen seed makes the first roll the wanted value; more than one roll taken means
        // the spawn went ahead.
        const unsigned seed = seedWhere([&] { return randomRange(0, 10180) == c.roll; });
        seedRandom(seed);
        world.update();
        if (c.key) key[c.key] = 0;
        EXPECT_EQ(rollsTaken(seed) > 1, c.rolls);
    }
}

TEST_F(WorldUpdateTest, BannerComesOnceTheDistanceReaches9400) {
    struct Case {
        float distance;  // before a tick that rises 1.0
        bool banner;
    };
    // 9398 + 1 = 9399 falls short; 9399 + 1 reaches 9400 exactly and places the banner; 9420 shows
    // that a late banner still resets the distance to 0 and not to the remainder.
    for (const Case c : {Case{9398.0f, false}, Case{9399.0f, true}, Case{9420.0f, true}}) {
        SCOPED_TRACE(c.distance);
        startPlaying(2);
        world.checkpointDistance = c.distance;
        world.update();
        EXPECT_EQ(actorPool[8].alive, c.banner ? 1 : 0);
        EXPECT_EQ(world.checkpointDistance, c.banner ? 0.0f : c.distance + 1.0f);
    }
}

TEST_F(CameraTest, CorrectsAtMostOnePixelTowardsTheBubble) {
    struct Case {
        float gap;  // from the camera to the bubble's top
        float move;
    };
    // The second test looks at the corrected camera, so a gap just short of
    // 475 is corrected there and back.
    const Case cases[] = {{400.0f, -1.0f}, {474.0f, -1.0f}, {474.5f, 0.0f}, {475.0f, 0.0f},
                          {475.5f, 1.0f},  {476.0f, 1.0f},  {600.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        newGame(2);
        // The camera sits mid-level, so neither the clamp at 0 nor the one at the level length
        // applies.
        game.cameraY = 50000.0f;
        world.bubbleY = 50000.0f + c.gap;
        game.followCamera();
        EXPECT_EQ(game.cameraY - 50000.0f, c.move);
    }
}

TEST_F(WorldUpdateTest, DebugOverlayWhileDIsHeldInPlay) {
    struct Case {
        int state;
        int held;
        int overlay;
    };
    // The overlay follows D only in play, not in the ready state.
    const Case cases[] = {{STATE_PLAYING, 1, 1}, {STATE_PLAYING, 0, 0}, {STATE_READY, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " D " << c.held);
        startPlaying();
        game.state = c.state;
        game.debugOverlay = 0;
        key[KEY_D] = c.held;
        world.update();
        key[KEY_D] = 0;
        EXPECT_EQ(game.debugOverlay, c.overlay);
    }
}

TEST_F(WorldUpdateTest, BeerWobblesTheMusicWithTwoRollsWhileTheBuzzLasts) {
    struct Case {
        int beerTicks;
        int beerActive;
        int rolls;
    };
    // The last tick of the buzz resets the music instead.
    const Case cases[] = {{3, 0, 2}, {2, 0, 2}, {1, 0, 0}, {0, 0, 0}, {3500, 1, 2}};
    // Ticks 3 and 2 wobble with two rolls, 1 and 0 draw none, and a challenge at 3500 keeps
    // wobbling.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beerTicks << (c.beerActive ? " in a challenge" : ""));
        startPlaying();
        game.beerActive = c.beerActive;
        world.beerTicks = c.beerTicks;
        // A spawn distance far ahead keeps the spawn gate shut, so only the music wobble draws
        // numbers.
        world.spawnDistance = 1e9f;  // no spawn rolls
        seedRandom(77);
        world.update();
        game.beerActive = 0;
        EXPECT_EQ(rollsTaken(77), c.rolls);
    }
}
