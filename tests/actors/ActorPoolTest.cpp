/*
 * Checks the actor pool against the opening scene that PlayFixture sets up, covering what a reset
 * keeps and clears, how activation truncates a scaled size, and which slots the searches for a
 * free, reusable or intro slot may return. The same file tests randomRange: its upper bound is
 * exclusive, reversed bounds are allowed, and each call uses up exactly one draw from the
 * generator. Some tests call newGame(3, 1) partway through to shrink the pool to 50 slots.
 */
#include <cstdlib>

#include "actors/Random.h"
#include "play/PlayFixture.h"

using ActorPoolTest = PlayFixture;

TEST_F(ActorPoolTest, ResetKeepsPlaceAndPeriodAndClearsTheRest) {
    Actor& a = placeActor(20, SPR_FISH1, 123, 45678, 66, 64);
    a.movePeriod = 7;
    a.screenY = 321;
    a.scale = 150;
    a.speed = 2;
    a.hitBox[3] = 9;
    a.emitPeriodMax = 5;
    a.reset();
    EXPECT_EQ(a.x, 123);
    EXPECT_EQ(a.y, 45678);
    EXPECT_EQ(a.movePeriod, 7);
    EXPECT_EQ(a.screenY, 321);
    // Scale goes back to 100, not 0, while place, period and screenY survive.
    EXPECT_EQ(a.scale, 100);
    EXPECT_EQ(a.alive, 0);
    EXPECT_EQ(a.visible, 0);
    EXPECT_EQ(a.width, 0);
    EXPECT_EQ(a.speed, 0);
    EXPECT_EQ(a.hitBox[3], 0);
    EXPECT_EQ(a.emitPeriodMax, 0);
    EXPECT_EQ(a.sprite, nullptr);
}

TEST_F(ActorPoolTest, ActivateTruncatesTheScaledSize) {
    Actor& a = actorPool[30];
    a.reset();
    a.scale = 95;
    a.baseWidth = 57;
    a.baseHeight = 69;
    a.activate();
    EXPECT_EQ(a.width, 54);   // 54.15
    EXPECT_EQ(a.height, 65);  // 65.55
    EXPECT_EQ(a.alive, 1);
    EXPECT_EQ(a.visible, 1);
}

TEST_F(ActorPoolTest, FindFreeSearchesOnlyTheGeneralSlotsInUse) {
    // The opening scene fills slots 9..67; slots 5..8 are free but never handed out.
    EXPECT_EQ(actorPool.findFree(), 68);
    // Fills every general slot in use, so no free slot is left to find.
    for (int k = 9; k < actorPool.activeCount; k++) actorPool[k].alive = 1;
    EXPECT_EQ(actorPool.findFree(), ActorPool::kNone);
    actorPool[77].alive = 0;
    EXPECT_EQ(actorPool.findFree(), 77);
    actorPool[9].alive = 0;
    EXPECT_EQ(actorPool.findFree(), 9);

    newGame(3, 1);  // low detail: 50 slots
    for (int k = 9; k < 50; k++) actorPool[k].alive = 1;
    // Slot 60 is at or past activeCount in low detail, so it is never searched.
    actorPool[60].alive = 0;
    EXPECT_EQ(actorPool.findFree(), ActorPool::kNone);
}

TEST_F(ActorPoolTest, FindReusableTakesDeadFarBelowOrOffsideButNeverWalls) {
    for (int k = 9; k < actorPool.activeCount; k++)
        placeActor(k, SPR_FISH2, 300, static_cast<int>(game.cameraY) + 100, 64, 47);
    EXPECT_EQ(actorPool.findReusable(), ActorPool::kNone);

    // Exactly 975 below the camera is still in reach; 976 is not.
    actorPool[40].y = static_cast<int>(game.cameraY) + 975;
    EXPECT_EQ(actorPool.findReusable(), ActorPool::kNone);
    actorPool[40].y += 1;
    EXPECT_EQ(actorPool.findReusable(), 40);

    actorPool[30].x = -64;  // its right edge is at the screen edge
    EXPECT_EQ(actorPool.findReusable(), 40);
    actorPool[30].x = -65;
    EXPECT_EQ(actorPool.findReusable(), 30);

    // A right edge of 800 is still on the screen; 801 moves it off the right side.
    actorPool[20].x = 800;
    EXPECT_EQ(actorPool.findReusable(), 30);
    actorPool[20].x = 801;
    EXPECT_EQ(actorPool.findReusable(), 20);

    // A wall block is never reused, however far away or dead it is.
    placeActor(10, SPR_WALL, 900, static_cast<int>(game.cameraY) + 5000, 125, 125).alive = 0;
    // The far wall in slot 10 is skipped, so the search goes on to dead slot 15.
    actorPool[15].alive = 0;
    EXPECT_EQ(actorPool.findReusable(), 15);
}

TEST_F(ActorPoolTest, IntroSlotIsTheFirstDeadSlotFromZero) {
    for (int k = 0; k < 4; k++) placeActor(k, SPR_TEEN, 100, 100, 125, 125);
    EXPECT_EQ(actorPool.findIntroSlot(), 4);
    newGame(3, 1);
    for (int k = 0; k < 50; k++) actorPool[k].alive = 1;
    EXPECT_EQ(actorPool.findIntroSlot(), ActorPool::kNone);
}

// Draws many values; returns {min, max} and checks each stays in [lo, hi].
static std::pair<int, int> drawRange(double lo, double hi, int low, int high) {
    // Starts beyond any value drawn, so the first draw sets both ends.
    int seenMin = 1 << 30, seenMax = -(1 << 30);
    for (int i = 0; i < 200000; i++) {
        const int v = randomRange(lo, hi);
        EXPECT_GE(v, low);
        EXPECT_LE(v, high);
        // Stops at the first value out of range so one fault does not report 200000 failures.
        if (v < low || v > high) break;
        seenMin = std::min(seenMin, v);
        seenMax = std::max(seenMax, v);
    }
    return {seenMin, seenMax};
}

TEST(RandomRangeTest, StaysWithinItsBoundsAndReachesBothEnds) {
    seedRandom(99);
    // The upper bound is exclusive: 0..10 yields 0 to 9.
    EXPECT_EQ(drawRange(0, 10, 0, 9), std::make_pair(0, 9));
    EXPECT_EQ(drawRange(1, 9, 1, 8), std::make_pair(1, 8));
    EXPECT_EQ(drawRange(-10, 10, -10, 9), std::make_pair(-10, 9));
    // Reversed bounds count down from lo.
    EXPECT_EQ(drawRange(300, 200, 201, 300), std::make_pair(201, 300));
    // A wide range across zero still reaches both ends.
    EXPECT_EQ(drawRange(-1500, 1500, -1500, 1499), std::make_pair(-1500, 1499));
}

TEST(RandomRangeTest, TakesExactlyOneRandPerCall) {
    seedRandom(7);
    for (int i = 0; i < 5; i++) nextRandom();
    const int sixth = nextRandom();
    seedRandom(7);
    // Five randomRange calls must leave the generator where five nextRandom calls did, so the
    // sixth draw matches.
    for (int i = 0; i < 5; i++) randomRange(0, 100);
    EXPECT_EQ(nextRandom(), sixth);
}
