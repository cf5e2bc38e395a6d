#include <cstdlib>

#include "actors/Random.h"
#include "actors/Spawners.h"
#include "actors/Touch.h"
#include "play/PlayFixture.h"
#include "sound/Sound.h"

using ActorUpdateTest = PlayFixture;

namespace {
int screenTop() { return static_cast<int>(game.cameraY); }

void clearPool() {
    for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
}
}  // namespace

TEST_F(ActorUpdateTest, ActorsLeavingTheScreenDieButWallsMoveUp) {
    startPlaying();
    clearPool();
    Actor& left = placeActor(20, SPR_FISH1, -67, screenTop() + 100, 66, 64);
    Actor& below = placeActor(21, SPR_BARREL, 300, screenTop() + 976, 57, 69);
    Actor& stays = placeActor(22, SPR_BARREL, 300, screenTop() + 975, 57, 69);
    Actor& wall = placeActor(23, SPR_WALL, 675, screenTop() + 976, 125, 125);
    wall.dir = 1;
    wall.hasHitBox = 1;
    wall.hitBox[2] = 105;
    wall.hitBox[3] = 125;
    actorPool.update();
    EXPECT_EQ(left.alive, 0);
    EXPECT_EQ(left.visible, 0);
    EXPECT_EQ(below.alive, 0);
    EXPECT_EQ(stays.alive, 1);
    // A wall block far below goes back to the top of its column.
    EXPECT_EQ(wall.alive, 1);
    EXPECT_EQ(wall.y, screenTop() + 976 - 1250);
    EXPECT_EQ(wall.hitBox[2], 105);
    EXPECT_EQ(wall.dir, 1);
}

TEST_F(ActorUpdateTest, AFreedLowSlotMayBecomeATeenWhilePlaying) {
    startPlaying();
    clearPool();
    game.teensOnScreen = 0;
    // A dead record in slot 5 whose old place is off the screen rolls every tick.
    actorPool[5].x = 900;
    int rolls = 0;
    for (; rolls < 200000 && !actorPool[5].alive; rolls++) actorPool.update();
    ASSERT_TRUE(actorPool[5].alive);
    EXPECT_TRUE(actorPool[5].is(SPR_TEEN));
    EXPECT_EQ(game.teenCooldown, 15);
    // About one roll in 750 succeeds.
    EXPECT_GT(rolls, 20);
    EXPECT_LT(rolls, 10000);

    // Not in the ready state, nor from a general slot.
    newGame(3);
    clearPool();
    actorPool[5].x = 900;
    actorPool[20].x = 900;
    for (int i = 0; i < 20000; i++) actorPool.update();
    EXPECT_EQ(actorPool[5].alive, 0);
    EXPECT_EQ(actorPool[20].alive, 0);
}

// The tick counts the teens the drawing would show: the Teen roll reads the count.
TEST_F(ActorUpdateTest, TeensOnScreenAreCountedByTheTick) {
    struct Row {
        int x, top;
        int counted;
    };
    const Row rows[] = {{300, 799, 1}, {300, 800, 0}, {300, -99, 1}, {300, -100, 0},
                        {-99, 300, 1}, {-100, 300, 0}, {799, 300, 1}, {800, 300, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.top);
        newGame(3);  // teens wait in the ready state
        clearPool();
        placeActor(20, SPR_TEEN, r.x, screenTop() + r.top, 100, 100);
        placeActor(21, SPR_FISH1, 300, screenTop() + 300, 100, 100);
        actorPool.update();
        EXPECT_EQ(game.teensOnScreen, r.counted);
    }
}

TEST_F(ActorUpdateTest, LifetimesRunOutAndPassingScores) {
    startPlaying(2);
    clearPool();
    Actor& puff = placeActor(30, SPR_BUBBLE, 300, screenTop() + 100, 64, 64);
    puff.lifeTicks = 2;
    const int y = static_cast<int>(world.bubbleY) + 1;
    Actor& fish = placeActor(31, SPR_FISH1, 500, y, 66, 64);
    fish.contact = 1;
    Actor& banner = placeActor(8, SPR_CHECKPOINT, 450, y, 300, 59);  // beside the bubble
    banner.contact = 2;
    const int score = world.score;
    actorPool.update();
    EXPECT_EQ(puff.alive, 1);
    EXPECT_EQ(world.score, score + 20);
    EXPECT_EQ(world.checkpointsPassed, 1);
    actorPool.update();
    EXPECT_EQ(puff.alive, 0);
    EXPECT_EQ(world.score, score + 20);  // once only
    // The banner the bubble rose past flies up off the screen.
    EXPECT_EQ(banner.y, y - 6);
    EXPECT_EQ(world.checkpointsPassed, 1);
}

TEST_F(ActorUpdateTest, IntroFishCarriesTheBubbleInAndSwimsOff) {
    game.state = STATE_INTRO;
    world.reset();
    Actor& fish = actorPool[4];
    ASSERT_EQ(fish.motion, 2);
    EXPECT_EQ(fish.x, 760);
    int releasedAt = 0, readyAt = 0, poseFrames = 0;
    heard().clear();
    for (int t = 1; t <= 2500 && !readyAt; t++) {
        actorPool.update();
        if (fish.frame == 6) poseFrames++;
        if (!releasedAt && world.bubbleVisible == 1.0f) releasedAt = t;
        if (played(SOUND_READY)) readyAt = t;
    }
    // It swims in at a pixel every two ticks, waits from 500 to 1000 on its
    // counter, lets the bubble go at 801 and swims on to x 150.
    EXPECT_EQ(releasedAt, 1150);
    EXPECT_TRUE(played(SOUND_RELEASE));
    EXPECT_EQ(poseFrames, 501);
    EXPECT_EQ(fish.x, 150);
    EXPECT_EQ(game.state, STATE_READY);
    int chimes = 0;
    for (int i = 0; i < 20; i++) actorPool.update();
    for (int s : heard()) chimes += s == SOUND_READY;
    EXPECT_EQ(chimes, 1);
    EXPECT_LT(fish.x, 150);

    // A game already under way goes on when the fish reaches x 150.
    game.state = STATE_INTRO;
    world.reset();
    game.state = STATE_PLAYING;
    for (int t = 0; t < 2500; t++) actorPool.update();
    EXPECT_EQ(game.state, STATE_PLAYING);

    // Joystick button 0 skips the intro at once.
    game.state = STATE_INTRO;
    world.reset();
    joystickMissing = 0;
    joy[0].button[0].b = 1;
    game.tickInput = TickInput::read();
    actorPool.update();
    joy[0].button[0].b = 0;
    EXPECT_EQ(world.bubbleVisible, 1.0f);
    EXPECT_EQ(game.startDelay, 75);
    EXPECT_EQ(actorPool[4].motion, 1);
    EXPECT_EQ(game.state, STATE_READY);
}

// Button 0 also rises faster: held during a game it leaves the game running
// and the intro fish on its script.
TEST_F(ActorUpdateTest, JoystickButtonDuringPlayDoesNotSkipBackToReady) {
    game.state = STATE_INTRO;
    world.reset();
    ASSERT_EQ(actorPool[4].motion, 2);
    game.state = STATE_PLAYING;
    world.bubbleVisible = 1.0f;
    joystickMissing = 0;
    joy[0].button[0].b = 1;
    for (int t = 0; t < 10; t++) {
        pendingTicks = 1;
        game.ticksThisFrame = -1;
        EXPECT_EQ(game.runTick(), 0);
    }
    joy[0].button[0].b = 0;
    EXPECT_EQ(game.state, STATE_PLAYING);
    EXPECT_FALSE(played(SOUND_READY));
    EXPECT_EQ(game.startDelay, 0);
    EXPECT_EQ(actorPool[4].motion, 2);
    EXPECT_NEAR(world.bubbleY, 150000.0f - 10 * 1.6f, 0.1f);  // it rose faster all along
}

TEST_F(ActorUpdateTest, OverlapSamplesInsideTheContactBox) {
    startPlaying();
    clearPool();
    world.size = 75;  // a 48-pixel square
    world.bubbleX = 300.0f;
    world.bubbleY = 1000.0f;
    // Samples run x 302, 312, ..., 342 and y 1002, ..., 1042.
    Actor& box = placeActor(20, SPR_FISH1, 340, 960, 100, 100);
    box.contact = 1;
    EXPECT_FALSE(overlapsBubble(20));  // 342 is not beyond 340 + 2
    box.x = 339;
    EXPECT_TRUE(overlapsBubble(20));
    box.y = 1040;
    EXPECT_FALSE(overlapsBubble(20));  // 1042 is not beyond 1040 + 2
    box.y = 1039;
    EXPECT_TRUE(overlapsBubble(20));
    box.contact = 0;
    EXPECT_FALSE(overlapsBubble(20));

    // A right-hand wall: its hit box is mirrored, x + 35 < px < x + 125.
    Actor& wall = placeActor(21, SPR_WALL, 0, 950, 125, 125);
    wall.contact = 1;
    wall.dir = 1;
    wall.hasHitBox = 1;
    wall.hitBox[2] = 92;
    wall.hitBox[3] = 125;
    wall.x = 307;  // the rightmost sample, 342, sits on the edge
    EXPECT_FALSE(overlapsBubble(21));
    wall.x = 306;
    EXPECT_TRUE(overlapsBubble(21));
    wall.dir = 0;  // facing left the box is 2 .. 90 from x
    wall.x = 302 - 90;
    EXPECT_FALSE(overlapsBubble(21));
    wall.x = 302 - 89;
    EXPECT_TRUE(overlapsBubble(21));
}
