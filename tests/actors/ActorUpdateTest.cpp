#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/Random.h"
#include "actors/Spawners.h"
#include "actors/Touch.h"
#include "play/PlayFixture.h"
#include "sound/Sound.h"
#include "support/RandomRolls.h"

using ActorUpdateTest = PlayFixture;

namespace {
int screenTop() { return static_cast<int>(game.cameraY); }

void clearPool() {
    for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
}

// Every record dead and on the screen, so that no slot rolls for a teen.
void quietPool() {
    clearPool();
    for (int k = 0; k < actorPool.activeCount; k++) {
        actorPool[k].x = 300;
        actorPool[k].y = screenTop() + 100;
    }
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

TEST_F(ActorUpdateTest, NoContactWhileDyingOrSurfacing) {
    struct Case {
        float deathTicks;
        int surfaceTicks;
        int lifeAfter;
    };
    for (const Case c : {Case{0.0f, 0, 4}, Case{100.0f, 0, 5}, Case{0.0f, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << "dying " << c.deathTicks << " surfaced " << c.surfaceTicks);
        startPlaying();
        clearPool();
        world.graceTicks = 0;
        world.deathTicks = c.deathTicks;
        game.surfaceTicks = c.surfaceTicks;
        Actor& fish = placeActor(20, SPR_FISH1, static_cast<int>(world.bubbleX) - 10,
                                 static_cast<int>(world.bubbleY) - 10, 66, 64);
        fish.contact = 1;
        actorPool.update();
        EXPECT_EQ(world.life, c.lifeAfter);
    }
    // A wall that bounces the bubble during grace skips the rest of its
    // update: it is not scored as passed in that tick.
    startPlaying();
    clearPool();
    world.graceTicks = 500;
    Actor& wall = placeActor(20, SPR_WALL, static_cast<int>(world.bubbleX) - 10,
                             static_cast<int>(world.bubbleY) + 10, 125, 125);
    wall.contact = 1;
    const int score = world.score;
    actorPool.update();
    EXPECT_EQ(wall.passed, 0);
    EXPECT_EQ(world.score, score);
}

TEST_F(ActorUpdateTest, LeavingTheScreenAtEachEdge) {
    struct Case {
        int x;
        int below;  // top edge below the top of the screen
        int alive;
    };
    const Case cases[] = {{-66, 100, 1}, {-67, 100, 0}, {800, 100, 1}, {801, 100, 0},
                          {300, 975, 1}, {300, 976, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.below);
        startPlaying();
        clearPool();
        Actor& fish = placeActor(20, SPR_FISH1, c.x, screenTop() + c.below, 66, 64);
        actorPool.update();
        EXPECT_EQ(fish.alive, c.alive);
    }
}

TEST_F(ActorUpdateTest, TeenRollForAFreedLowSlotAndTheTeensProp) {
    enum Prop { NO_PROP, LEFT_PROP, RIGHT_PROP };
    enum Scene { PLAYING, AT_THE_SURFACE, IN_THE_MENU };
    constexpr int kAnyWin = -1;  // any teen roll below 20
    constexpr int kAnyNoProp = -1;  // any prop roll of 4 or more
    struct Case {
        int slot;
        int teens;  // teens on the screen
        int cooldown;
        Scene scene;
        int roll;
        int propRoll;  // 0..2 brings a prop by the left wall, 3 by the right
        bool teen;
        Prop prop;
    };
    const Case cases[] = {
        {13, 0, 0, PLAYING, kAnyWin, kAnyNoProp, true, NO_PROP},
        {14, 0, 0, PLAYING, kAnyWin, kAnyNoProp, false, NO_PROP},  // no teen slot
        {5, 0, 0, PLAYING, 19, kAnyNoProp, true, NO_PROP},
        {5, 0, 0, PLAYING, 20, kAnyNoProp, false, NO_PROP},
        {5, 14, 0, PLAYING, kAnyWin, kAnyNoProp, true, NO_PROP},
        {5, 15, 0, PLAYING, kAnyWin, kAnyNoProp, false, NO_PROP},  // enough teens about
        {5, 0, 1, PLAYING, kAnyWin, kAnyNoProp, false, NO_PROP},   // one came a moment ago
        {5, 0, 0, AT_THE_SURFACE, kAnyWin, kAnyNoProp, false, NO_PROP},
        {5, 0, 0, IN_THE_MENU, kAnyWin, kAnyNoProp, false, NO_PROP},
        {5, 0, 0, PLAYING, kAnyWin, 2, true, LEFT_PROP},
        {5, 0, 0, PLAYING, kAnyWin, 3, true, RIGHT_PROP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " teens " << c.teens << " cooldown "
                                        << c.cooldown << " scene " << c.scene << " rolls " << c.roll
                                        << ", " << c.propRoll);
        startPlaying();
        if (c.scene == AT_THE_SURFACE) game.cameraY = 0.0f;
        if (c.scene == IN_THE_MENU) game.state = STATE_ATTRACT;
        quietPool();
        for (int i = 0; i < c.teens; i++) {
            Actor& t = placeActor(100 + i, SPR_TEEN, 300, screenTop() + 100, 125, 125);
            t.speed = 1;
            t.movePeriod = 5;
            t.dir = 3;
        }
        game.teensOnScreen = c.teens;
        actorPool.update();  // the teens are counted wherever the game counts them
        game.teenCooldown = c.cooldown;
        actorPool[c.slot].x = 900;
        const int range = (c.teens * 5 + 3750) * 4;
        seedRandom(seedWhere([&] {
            const int t = randomRange(0, range);
            if (c.roll == kAnyWin ? t >= 20 : t != c.roll) return false;
            randomRange(50, 100);
            randomRange(120, 675);
            randomRange(0, 10);
            const int q = randomRange(0, 10);
            return c.propRoll == kAnyNoProp ? q >= 4 : q == c.propRoll;
        }));
        actorPool.update();
        const Actor& a = actorPool[c.slot];
        EXPECT_EQ(a.alive && a.is(SPR_TEEN), c.teen);
        if (c.teen) {
            EXPECT_EQ(game.teenCooldown, 15);
        }
        // A prop takes the first free general slot.
        const Actor& prop = actorPool[9];
        EXPECT_EQ(prop.alive && prop.is(SPR_EDGE_PROP), c.prop != NO_PROP);
        if (c.prop != NO_PROP) {
            // 80 to 99 pixels above the screen.
            EXPECT_GE(prop.y, screenTop() - 99);
            EXPECT_LE(prop.y, screenTop() - 80);
        }
        if (c.prop == LEFT_PROP) {
            EXPECT_GE(prop.x, 5);
            EXPECT_LT(prop.x, 30);
        }
        if (c.prop == RIGHT_PROP) {
            EXPECT_GE(prop.x, 721);
            EXPECT_LE(prop.x, 750);
        }
    }
}

TEST_F(ActorUpdateTest, AWallFarBelowMovesUpWithALookByItsRoll) {
    struct Case {
        int below;
        int roll;
        int look;  // -1: not moved
    };
    const Case cases[] = {{976, 327, 0}, {976, 328, 1}, {976, 750, 1}, {976, 751, 2},
                          {976, 974, 2}, {976, 975, 3}, {975, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.below << " below, roll " << c.roll);
        startPlaying();
        quietPool();
        Actor& wall = placeActor(20, SPR_WALL, 0, screenTop() + c.below, 125, 125);
        wall.frame = 2;
        wall.variant = 3;
        seedRandom(seedWhere([&] { return randomRange(0, 1000) == c.roll; }));
        actorPool.update();
        if (c.look < 0) {
            EXPECT_EQ(wall.y, screenTop() + c.below);
            EXPECT_EQ(wall.frame, 2);
            continue;
        }
        EXPECT_EQ(wall.y, screenTop() + c.below - 1250);
        EXPECT_EQ(wall.variant, c.look);
        EXPECT_EQ(wall.frame, 0);
    }
}

TEST_F(ActorUpdateTest, ActorsOffTheScreenOrDeadWait) {
    struct Case {
        int top;  // the actor's top edge on the screen
        int alive;
        bool moves;
    };
    const Case cases[] = {{-64, 1, false}, {-63, 1, true}, {599, 1, true}, {600, 1, false},
                          {100, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " alive " << c.alive);
        startPlaying();
        clearPool();
        Actor& fish = placeActor(20, SPR_FISH1, 300, screenTop() + c.top, 66, 64);
        fish.speed = 1;
        fish.movePeriod = 0;
        fish.lastFrame = 2;
        fish.alive = c.alive;
        actorPool.update();
        EXPECT_EQ(fish.x != 300, c.moves);
        EXPECT_EQ(fish.frame != 0, c.moves);
    }
}

TEST_F(ActorUpdateTest, PassingTheBubbleScoresHarmfulActorsAndCountsBanners) {
    struct Case {
        Sprite kind;
        int contact;
        int speed;
        int below;  // top edge below the bubble's
        int points;
        int banners;
        int passed;
    };
    const Case cases[] = {
        {SPR_FISH1, 1, 0, 1, 20, 0, 1},      {SPR_FISH1, 1, 0, 0, 0, 0, 0},
        {SPR_CHECKPOINT, 2, 0, 1, 0, 1, 1},  {SPR_POWERUP, 2, 1, 1, 0, 0, 1},
        {SPR_TEEN, 0, 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " below " << c.below);
        startPlaying(2);
        clearPool();
        Actor& a = placeActor(20, c.kind, 500, static_cast<int>(world.bubbleY) + c.below, 100, 50);
        a.contact = c.contact;
        a.speed = c.speed;
        a.movePeriod = 8;
        a.dir = 2;
        const int score = world.score;
        actorPool.update();
        EXPECT_EQ(world.score - score, c.points);
        EXPECT_EQ(world.checkpointsPassed, c.banners);
        EXPECT_EQ(a.passed, c.passed);
        // A banner passed by flies up; nothing else changes its way.
        EXPECT_EQ(a.dir, c.banners ? 3 : 2);
    }
}

TEST_F(ActorUpdateTest, AnimationAndMotionStepOnExactlyTheirPeriods) {
    struct Case {
        int lastFrame;
        int animPeriod;
        int startFrame;
        int movePeriod;
        int dir;
        const char* frames;  // after each of nine ticks
        const char* moved;   // distance moved after each tick
    };
    const Case cases[] = {
        {2, 3, 0, 3, 0, "001112220", "001112223"},
        {1, 1, 0, 0, 1, "101010101", "123456789"},
        {0, 0, 6, 1, 2, "666666666", "123456789"},  // a still pose stays
        {0, 0, 0, 2, 3, "000000000", "011223344"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames << " moves " << c.moved);
        startPlaying();
        clearPool();
        Actor& a = placeActor(20, SPR_BARREL, 300, screenTop() + 200, 57, 69);
        a.lastFrame = c.lastFrame;
        a.animPeriod = c.animPeriod;
        a.frame = c.startFrame;
        a.speed = 1;
        a.movePeriod = c.movePeriod;
        a.dir = c.dir;
        const int x = a.x, y = a.y;
        std::string frames, moved;
        for (int t = 0; t < 9; t++) {
            actorPool.update();
            frames += static_cast<char>('0' + a.frame);
            const int dx = a.x - x, dy = a.y - y;
            const int distance = c.dir == 0 ? -dx : c.dir == 1 ? dx : c.dir == 2 ? dy : -dy;
            moved += static_cast<char>('0' + distance);
            EXPECT_EQ(c.dir < 2 ? dy : dx, 0);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(moved, c.moved);
    }
}

TEST_F(ActorUpdateTest, TeensRiseOnlyWhilePlaying) {
    struct Case {
        int state;
        float deathTicks;
        bool rises;
    };
    const Case cases[] = {{STATE_PLAYING, 0.0f, true}, {STATE_READY, 0.0f, false},
                          {STATE_PLAYING, 100.0f, false}, {STATE_ATTRACT, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " dying " << c.deathTicks);
        startPlaying();
        clearPool();
        game.state = c.state;
        world.deathTicks = c.deathTicks;
        Actor& teen = placeActor(20, SPR_TEEN, 300, screenTop() + 100, 125, 125);
        teen.speed = 1;
        teen.movePeriod = 0;
        teen.dir = 3;
        for (int t = 0; t < 5; t++) actorPool.update();
        EXPECT_EQ(teen.y != screenTop() + 100, c.rises);
    }
}

TEST_F(ActorUpdateTest, EmissionRollsBelowTheChanceAndNotAtAllInLowDetail) {
    struct Case {
        int lowDetail;
        int roll;
        int bubbles;
        int rolls;  // random rolls the pass takes
    };
    for (const Case c : {Case{0, 4, 1, 6}, Case{0, 5, 0, 1}, Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "low detail " << c.lowDetail << " roll " << c.roll);
        startPlaying();
        quietPool();
        Actor& barrel = placeActor(20, SPR_BARREL, 300, screenTop() + 200, 57, 69);
        barrel.emitChance = 5;
        barrel.emitMode = 3;
        barrel.emitLifeMin = barrel.emitLifeMax = 100;
        game.lowDetail = c.lowDetail;
        const unsigned seed = seedWhere([&] { return randomRange(0, 1000) == c.roll; });
        seedRandom(seed);
        actorPool.update();
        EXPECT_EQ(rollsTaken(seed), c.rolls);
        int bubbles = 0;
        for (int k = 0; k < actorPool.activeCount; k++)
            bubbles += actorPool[k].alive && actorPool[k].is(SPR_BUBBLE);
        EXPECT_EQ(bubbles, c.bubbles);
        game.lowDetail = 0;
    }
}

TEST_F(ActorUpdateTest, OverlapTestAtEveryEdgeOfEveryBoxShape) {
    // At size 80 the bubble is 51 wide; at (300, 1000) it is sampled at
    // x 302, 312, ..., 342 and y 1002, 1012, ..., 1052.
    enum Shape { WHOLE, HIT_BOX, MIRRORED };
    struct Case {
        Shape shape;
        int x, y, w, h;
        int alive;
        bool touches;
    };
    const Case cases[] = {
        {WHOLE, 340, 900, 100, 200, 1, false},  // left edge: 342 is not beyond 340 + 2
        {WHOLE, 339, 900, 100, 200, 1, true},
        {WHOLE, 345, 900, 100, 200, 1, false},  // beyond the last column of samples
        {WHOLE, 200, 900, 104, 200, 1, false},  // right edge: 302 is not below 200 + 104 - 2
        {WHOLE, 200, 900, 105, 200, 1, true},
        {WHOLE, 300, 1050, 100, 100, 1, false},  // top edge
        {WHOLE, 300, 1049, 100, 100, 1, true},   // only the last row, 1052, is inside
        {WHOLE, 300, 900, 100, 104, 1, false},   // bottom edge
        {WHOLE, 300, 900, 100, 105, 1, true},
        {WHOLE, 300, 900, 100, 200, 0, false},  // a dead actor touches nothing
        // Facing left, the wall's box is x + 2 .. x + 90, y + 2 .. y + 123.
        {HIT_BOX, 340, 900, 125, 125, 1, false},
        {HIT_BOX, 339, 900, 125, 125, 1, true},
        {HIT_BOX, 300, 1050, 125, 125, 1, false},
        {HIT_BOX, 300, 1049, 125, 125, 1, true},
        {HIT_BOX, 212, 900, 125, 125, 1, false},
        {HIT_BOX, 213, 900, 125, 125, 1, true},
        {HIT_BOX, 300, 879, 125, 125, 1, false},
        {HIT_BOX, 300, 880, 125, 125, 1, true},
        // Facing right it is mirrored: x + 35 .. x + 125, y .. y + 125.
        {MIRRORED, 307, 900, 125, 125, 1, false},
        {MIRRORED, 306, 900, 125, 125, 1, true},
        {MIRRORED, 177, 900, 125, 125, 1, false},
        {MIRRORED, 178, 900, 125, 125, 1, true},
        {MIRRORED, 300, 1052, 125, 125, 1, false},
        {MIRRORED, 300, 1051, 125, 125, 1, true},
        {MIRRORED, 300, 877, 125, 125, 1, false},
        {MIRRORED, 300, 878, 125, 125, 1, true},
    };
    startPlaying();
    clearPool();
    world.size = 80;
    world.bubbleX = 300.0f;
    world.bubbleY = 1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " at " << c.x << ", " << c.y
                                        << " size " << c.w << "x" << c.h);
        Actor& a = placeActor(20, c.shape == WHOLE ? SPR_FISH1 : SPR_WALL, c.x, c.y, c.w, c.h);
        a.contact = 1;
        a.alive = c.alive;
        if (c.shape != WHOLE) {
            a.hasHitBox = 1;
            a.hitBox[2] = 92;
            a.hitBox[3] = 125;
            a.dir = c.shape == MIRRORED ? 1 : 0;
        }
        EXPECT_EQ(overlapsBubble(20), c.touches);
    }
}

TEST_F(ActorUpdateTest, EmittedBubblesAppearOnTheSideOfTheirMode) {
    struct Case {
        int mode;
        int left, right, top, bottom;  // where the bubble's corner may land, inclusive
    };
    // A 57 x 69 emitter at (300, 200 on the screen).
    const Case cases[] = {
        {3, 300, 356, 196, 200},  // above it, rising
        {2, 300, 356, 269, 273},  // below it, sinking
        {0, 372, 386, 200, 268},  // right of it, going left
        {1, 271, 285, 200, 268},  // left of it, going right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        startPlaying();
        quietPool();
        Actor& emitter = placeActor(20, SPR_BARREL, 300, screenTop() + 200, 57, 69);
        emitter.emitChance = 1000;
        emitter.emitMode = c.mode;
        emitter.emitLifeMin = emitter.emitLifeMax = 100;
        int left = 800, right = 0, top = 600, bottom = 0;
        for (int i = 0; i < 40; i++) {
            actorPool.update();
            const Actor& b = actorPool[9];  // the first free general slot
            ASSERT_TRUE(b.alive && b.is(SPR_BUBBLE));
            EXPECT_EQ(b.dir, c.mode);
            left = std::min(left, b.x);
            right = std::max(right, b.x);
            top = std::min(top, b.y - screenTop());
            bottom = std::max(bottom, b.y - screenTop());
            actorPool[9].reset();
        }
        EXPECT_GE(left, c.left);
        EXPECT_LE(right, c.right);
        EXPECT_GE(top, c.top);
        EXPECT_LE(bottom, c.bottom);
        // They spread over the whole side.
        EXPECT_LE(left, c.left + (c.right - c.left) / 4);
        EXPECT_GE(right, c.right - (c.right - c.left) / 4);
        EXPECT_LE(top, c.top + (c.bottom - c.top) / 4);
        EXPECT_GE(bottom, c.bottom - (c.bottom - c.top) / 4);
    }
}

TEST_F(ActorUpdateTest, IntroFishPuffsAsItLetsTheBubbleGo) {
    struct Case {
        int roll;  // the emission roll on the tick after the release
        int puffs;
    };
    for (const Case c : {Case{10, 1}, Case{11, 0}}) {
        SCOPED_TRACE(c.roll);
        game.state = STATE_INTRO;
        world.reset();
        Actor& fish = actorPool[4];
        fish.x = 400;
        fish.scriptTicks = 800;
        const int before = actorPool.findFree();
        actorPool.update();  // the release
        ASSERT_EQ(world.bubbleVisible, 1.0f);
        seedRandom(seedWhere([&] { return randomRange(0, 1000) == c.roll; }));
        actorPool.update();
        const Actor& puff = actorPool[before];
        EXPECT_EQ(puff.alive && puff.is(SPR_BUBBLE), c.puffs == 1);
        EXPECT_EQ(fish.emitChance, 0);  // once only
    }
}

TEST_F(ActorUpdateTest, JoystickButtonSkipsTheIntroOnlyWithAJoystick) {
    game.state = STATE_INTRO;
    world.reset();
    joystickMissing = 1;
    joy[0].button[0].b = 1;
    game.tickInput = TickInput::read();
    actorPool.update();
    joy[0].button[0].b = 0;
    EXPECT_EQ(actorPool[4].motion, 2);
    EXPECT_EQ(world.bubbleVisible, 0.0f);
    EXPECT_EQ(game.startDelay, 0);
}
