#include <cstdlib>

#include "actors/PowerupType.h"
#include "actors/Random.h"
#include "actors/SpawnSchedule.h"
#include "actors/Spawners.h"
#include "play/PlayFixture.h"

using SpawnTest = PlayFixture;

namespace {
int countKind(int from, int to, Sprite kind) {
    int n = 0;
    for (int k = from; k <= to; k++)
        if (actorPool[k].alive && actorPool[k].is(kind)) n++;
    return n;
}

// The seed from which the first randomRange calls of a spawner meet a wish.
template <typename Wish>
unsigned seedWhere(Wish wish) {
    for (unsigned seed = 1; seed < 100000; seed++) {
        std::srand(seed);
        if (wish()) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 1;
}
}  // namespace

TEST_F(SpawnTest, OpeningSceneFillsItsSlotsAtFullAndLowDetail) {
    game.difficulty = 3;
    game.state = STATE_INTRO;
    world.reset();
    const float y0 = world.bubbleY;
    EXPECT_EQ(countKind(0, 3, SPR_TEEN), 4);
    EXPECT_TRUE(actorPool[4].is(SPR_FISH2));
    EXPECT_EQ(actorPool[4].motion, 2);
    EXPECT_EQ(world.bubbleVisible, 0.0f);  // the intro fish carries the bubble in
    EXPECT_EQ(countKind(9, 28, SPR_WALL), 20);
    EXPECT_EQ(countKind(29, 36, SPR_FLOOR), 8);
    EXPECT_EQ(countKind(37, 40, SPR_STRAND), 4);
    EXPECT_EQ(countKind(41, 42, SPR_BARREL), 2);
    EXPECT_EQ(countKind(43, 67, SPR_STRAND), 25);
    EXPECT_EQ(actorPool[68].alive, 0);
    EXPECT_EQ(game.teensOnScreen, 4);

    // Two columns of ten blocks, from 750 above the start to 500 below it;
    // the right column faces right.
    EXPECT_EQ(actorPool[9].x, 0);
    EXPECT_EQ(actorPool[9].y, static_cast<int>(y0 + 375));
    EXPECT_EQ(actorPool[18].y, static_cast<int>(y0 - 750));
    EXPECT_EQ(actorPool[19].x, 675);
    EXPECT_EQ(actorPool[19].dir, 1);
    EXPECT_EQ(actorPool[19].y, static_cast<int>(y0 + 375));
    EXPECT_EQ(actorPool[29].y, static_cast<int>(y0 + 75));
    EXPECT_EQ(actorPool[36].x, 700);
    // The first kelp column: root tile still, the tip swaying.
    EXPECT_EQ(actorPool[37].variant, 0);
    EXPECT_EQ(actorPool[37].lastFrame, 0);
    EXPECT_EQ(actorPool[40].variant, 5);
    EXPECT_EQ(actorPool[40].y, static_cast<int>(y0 + 85 - 96));
    EXPECT_EQ(actorPool[2].scale, 85);
    EXPECT_EQ(actorPool[2].width, 106);

    // Low detail keeps seven tiles of the second column and drops the rest.
    game.lowDetail = 1;
    game.state = STATE_READY;
    world.reset();
    EXPECT_EQ(countKind(43, 49, SPR_STRAND), 7);
    EXPECT_EQ(world.bubbleVisible, 1.0f);  // no intro outside a new game from the menu
    EXPECT_EQ(actorPool[4].alive, 0);
}

TEST_F(SpawnTest, FishRollsInOrder) {
    std::srand(77);
    const int scale = randomRange(60, 110);
    const int dir = randomRange(0, 10) < 5 ? 1 : 0;
    const int speed = randomRange(0, 3);
    const int look = randomRange(1, 10);
    std::srand(77);
    actorPool[70].reset();
    spawnFish(70, kRandom, kRandom, 1, 0, kAnyLook);
    const Actor& f = actorPool[70];
    EXPECT_EQ(f.scale, look == 8 ? 150 : scale);
    EXPECT_EQ(f.dir, dir);
    EXPECT_EQ(f.speed, speed);
    EXPECT_EQ(f.alive, 1);
    EXPECT_EQ(f.contact, 1);
    EXPECT_EQ(f.y, static_cast<int>(game.cameraY - f.scale * 0.01 * f.baseHeight));
    // The column is rolled last, inside the screen for the fish's size.
    std::srand(77);
    for (int i = 0; i < 4; i++) std::rand();
    EXPECT_EQ(f.x, dir == 0 ? randomRange(300, 800 - f.width) : randomRange(0, 500));
}

TEST_F(SpawnTest, StillFishNeverMovesAnimatesOrEmits) {
    const unsigned seed = seedWhere([] { return randomRange(0, 3) == 0; });
    for (int look = 1; look <= 9; look++) {
        SCOPED_TRACE(look);
        std::srand(seed);
        actorPool[70].reset();
        spawnFish(70, 0, 100, 1, 0, look);
        Actor& f = actorPool[70];
        f.y = static_cast<int>(game.cameraY) + 100;
        const int x = f.x;
        for (int i = 0; i < 500; i++) actorPool.update();
        EXPECT_EQ(f.speed, 0);
        EXPECT_EQ(f.x, x);
        EXPECT_EQ(f.frame, 0);
        EXPECT_EQ(f.emitChance, 0);
    }
}

TEST_F(SpawnTest, PowerupTypesAndTheEmptyRoll) {
    // A roll above 1450 brings nothing: the record stays dead.
    std::srand(seedWhere([] {
        randomRange(120, 675);
        return randomRange(0, 26) <= 15 && randomRange(0, 1550) > 1450;
    }));
    const int slot = actorPool.findFree();
    spawnPowerup();
    EXPECT_EQ(actorPool[slot].alive, 0);

    std::srand(seedWhere([] {
        randomRange(120, 675);
        return randomRange(0, 26) == 16;
    }));
    spawnPowerup();
    EXPECT_EQ(actorPool[slot].alive, 1);
    EXPECT_EQ(actorPool[slot].variant, POWERUP_BEER);
    EXPECT_EQ(actorPool[slot].y, static_cast<int>(game.cameraY - 32));
}

TEST_F(SpawnTest, ScheduleRollsOnlyPastTheGateAndAboutOnceInAHundred) {
    startPlaying(3);
    world.checkpointDistance = 1.0f;
    world.spawnDistance = 0.0f;
    std::srand(5);
    const int next = std::rand();
    std::srand(5);
    spawnSchedule(1.0f);  // risen exactly one pixel: no roll
    EXPECT_EQ(std::rand(), next);

    int spawned = 0;
    const int rolls = 20000;
    for (int i = 0; i < rolls; i++) {
        world.checkpointDistance += 2.0f;
        for (int k = 9; k < actorPool.activeCount; k++) actorPool[k].alive = 0;
        spawnSchedule(0.0f);
        for (int k = 9; k < actorPool.activeCount; k++) spawned += actorPool[k].alive;
    }
    // One roll in 101.8 gets through; most of those bring one actor or more.
    EXPECT_GT(spawned, rolls / 102 * 0.6);
    EXPECT_LT(spawned, rolls / 102 * 2.5);

    // Above the surface nothing comes.
    game.cameraY = -10.0f;
    spawned = 0;
    for (int i = 0; i < 2000; i++) {
        world.checkpointDistance += 2.0f;
        spawnSchedule(0.0f);
    }
    for (int k = 9; k < actorPool.activeCount; k++) spawned += actorPool[k].alive;
    EXPECT_EQ(spawned, 0);
}
