/*
 * Checks the spawners and the spawn schedule by seeding the shared generator and replaying, in the
 * same order, the draws each spawner makes. Expected values therefore come from those draws rather
 * than from fixed numbers. Each seedWhere predicate mirrors a spawner's draw sequence up to the
 * roll under test, so reordering or adding a draw in a spawner breaks these tests. All tests share
 * the fixture's global actorPool, game, world and display. crowdPoolBut narrows a spawner to one
 * known slot, and countKind and isFish read what it left there.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "actors/PowerupType.h"
#include "actors/Random.h"
#include "actors/SpawnSchedule.h"
#include "actors/Spawners.h"
#include "play/PlayFixture.h"
#include "support/RandomRolls.h"

using SpawnTest = PlayFixture;

namespace {
// Counts only live actors: a dead slot is skipped whatever sprite it still carries, and both ends
// of the range are inclusive.
int countKind(int from, int to, Sprite kind) {
    int n = 0;
    for (int k = from; k <= to; k++)
        if (actorPool[k].alive && actorPool[k].is(kind)) n++;
    return n;
}

// Every general slot but one taken by a fish on the screen: the spawners
// can fill only that slot.
void crowdPoolBut(int freeSlot) {
    // Starts at the first general slot, so the fixed slots below it keep whatever the fixture put
    // there, and stops before activeCount.
    for (int k = ActorPool::kFirstGeneralSlot; k < actorPool.activeCount; k++) {
        Actor& a = actorPool[k];
        a.reset();
        a.sprite = display.spriteHandle[SPR_FISH1];
        a.x = 300;
        a.y = static_cast<int>(game.cameraY) + 100;
        a.baseWidth = 66;
        a.baseHeight = 64;
        a.activate();
    }
    // Reset after the loop, so freeSlot ends dead even though the loop had just made it a fish.
    actorPool[freeSlot].reset();
}

// Accepts any of the nine fish looks, for tests where the look itself is rolled.
bool isFish(const Actor& a) {
    for (Sprite look : {SPR_FISH1, SPR_FISH2, SPR_FISH3, SPR_FISH4, SPR_FISH5, SPR_FISH6, SPR_FISH7,
                        SPR_FISH8, SPR_FISH9})
        if (a.is(look)) return true;
    return false;
}
}  // namespace

TEST_F(SpawnTest, OpeningSceneFillsItsSlotsAtFullAndLowDetail) {
    // Difficulty and STATE_INTRO are set before world.reset, which lays out the opening scene; the
    // intro fish in slot 4 comes only with this state.
    game.difficulty = 3;
    game.state = STATE_INTRO;
    world.reset();
    // Every position checked below is measured from the bubble's start height as the reset left
    // it.
    const float y0 = world.bubbleY;
    EXPECT_EQ(countKind(0, 3, SPR_TEEN), 4);
    EXPECT_TRUE(actorPool[4].is(SPR_FISH2));
    EXPECT_EQ(actorPool[4].motion, 2);
    EXPECT_EQ(actorPool[4].x, 760);
    EXPECT_EQ(actorPool[4].y, static_cast<int>(y0 - 15));  // the bubble's height
    EXPECT_EQ(world.bubbleVisible, 0.0f);  // the intro fish carries the bubble in
    // Slot layout of the opening: 0..3 teens, 4 the intro fish, 9..28 wall blocks, 29..36 floor,
    // 37..40 the first kelp column, 41..42 barrels, 43..67 the second kelp column, and 68 left
    // empty.
    EXPECT_EQ(countKind(9, 28, SPR_WALL), 20);
    EXPECT_EQ(countKind(29, 36, SPR_FLOOR), 8);
    EXPECT_EQ(countKind(37, 40, SPR_STRAND), 4);
    EXPECT_EQ(countKind(41, 42, SPR_BARREL), 2);
    // Two resting barrels of the two looks beside the bubble's start.
    EXPECT_EQ(actorPool[41].variant, 0);
    EXPECT_EQ(actorPool[42].variant, 1);
    EXPECT_EQ(actorPool[41].x, 60);
    EXPECT_EQ(actorPool[42].y, static_cast<int>(y0 + 40));
    EXPECT_EQ(actorPool[42].speed, 0);
    EXPECT_EQ(countKind(43, 67, SPR_STRAND), 25);
    EXPECT_EQ(actorPool[68].alive, 0);
    EXPECT_EQ(game.teensOnScreen, 4);

    // Two columns of ten blocks, from 750 above the start to 500 below it;
    // the right column faces right.
    EXPECT_EQ(actorPool[9].x, 0);
    // Slot 9 is the lowest block of the left column and slot 18 the highest; slot 19 starts the
    // right column at the same height as slot 9.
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
    // The tip is the fourth tile of a column rooted at y0 + 85, three 32-pixel steps up: 85 - 96 =
    // -11 from the bubble start.
    EXPECT_EQ(actorPool[40].y, static_cast<int>(y0 + 85 - 96));
    // The four teens of the opening stand at their own places.
    struct Teen {
        int x, above, look, scale;
    };
    const Teen teens[] = {{120, 300, 0, 95}, {500, 100, 2, 100}, {200, 60, 1, 85}, {375, 400, 1, 70}};
    for (int slot = 0; slot < 4; slot++) {
        const Actor& t = actorPool[slot];
        EXPECT_EQ(t.x, teens[slot].x) << slot;
        EXPECT_EQ(t.y, static_cast<int>(y0) - teens[slot].above) << slot;
        EXPECT_EQ(t.variant, teens[slot].look) << slot;
        EXPECT_EQ(t.scale, teens[slot].scale) << slot;
        // Width is the scale percentage of 125, truncated: scale 85 gives 0.85 * 125 = 106.25, so
        // 106.
        EXPECT_EQ(t.width, static_cast<int>(teens[slot].scale * 0.01 * 125)) << slot;
    }

    // Low detail keeps seven tiles of the second column and drops the rest.
    game.lowDetail = 1;
    game.state = STATE_READY;
    world.reset();
    EXPECT_EQ(countKind(43, 49, SPR_STRAND), 7);
    EXPECT_EQ(world.bubbleVisible, 1.0f);  // no intro outside a new game from the menu
    EXPECT_EQ(actorPool[4].alive, 0);
}

// With every argument left to be rolled, the fish draws scale, direction, speed and look in that
// order, then its column; the four draws here replay the first four.
TEST_F(SpawnTest, FishRollsInOrder) {
    seedRandom(77);
    const int scale = randomRange(60, 110);
    // A direction roll of 0..4 on 0..9 makes dir 1, and 5..9 makes dir 0.
    const int dir = randomRange(0, 10) < 5 ? 1 : 0;
    const int speed = randomRange(0, 3);
    const int look = randomRange(1, 10);
    seedRandom(77);
    actorPool[70].reset();
    spawnFish(70, kRandom, kRandom, 1, 0, kAnyLook);
    const Actor& f = actorPool[70];
    // Look 8 overrides the rolled scale with 150.
    EXPECT_EQ(f.scale, look == 8 ? 150 : scale);
    EXPECT_EQ(f.dir, dir);
    EXPECT_EQ(f.speed, speed);
    EXPECT_EQ(f.alive, 1);
    EXPECT_EQ(f.contact, 1);
    // The fish starts above the camera top by its scaled height, so it enters from above the
    // screen.
    EXPECT_EQ(f.y, static_cast<int>(game.cameraY - f.scale * 0.01 * f.baseHeight));
    // The column is rolled last, inside the screen for the fish's size.
    seedRandom(77);
    // Skipping the four earlier draws lines up the column draw, whose range depends on the width,
    // which already reflects the scale.
    for (int i = 0; i < 4; i++) nextRandom();
    EXPECT_EQ(f.x, dir == 0 ? randomRange(300, 800 - f.width) : randomRange(0, 500));
}

TEST_F(SpawnTest, StillFishNeverMovesAnimatesOrEmits) {
    // A speed roll of 0 with period 0 is what makes the fish still; the same seed is reused for
    // every look, so only the look changes between rounds.
    const unsigned seed = seedWhere([] { return randomRange(0, 3) == 0; });
    for (int look = 1; look <= 9; look++) {
        SCOPED_TRACE(look);
        seedRandom(seed);
        actorPool[70].reset();
        spawnFish(70, 0, 100, 1, 0, look);
        Actor& f = actorPool[70];
        // Placed 100 below the camera top, so the 500 updates run with the fish on the screen.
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
    seedRandom(seedWhere([] {
        randomRange(120, 675);
        return randomRange(0, 26) <= 15 && randomRange(0, 1550) > 1450;
    }));
    // The slot is looked up before spawning; it stays free after the empty roll, so the beer below
    // lands in the same slot.
    const int slot = actorPool.findFree();
    spawnPowerup();
    EXPECT_EQ(actorPool[slot].alive, 0);

    seedRandom(seedWhere([] {
        randomRange(120, 675);
        return randomRange(0, 26) == 16;
    }));
    spawnPowerup();
    EXPECT_EQ(actorPool[slot].alive, 1);
    EXPECT_EQ(actorPool[slot].variant, POWERUP_BEER);
    // Powerups start 32 above the camera top.
    EXPECT_EQ(actorPool[slot].y, static_cast<int>(game.cameraY - 32));
}

TEST_F(SpawnTest, ScheduleRollsOnlyPastTheGateAndAboutOnceInAHundred) {
    startPlaying(3);
    world.checkpointDistance = 1.0f;
    world.spawnDistance = 0.0f;
    seedRandom(5);
    // The draw that comes right after seeding 5 is recorded, so the next check can tell whether
    // spawnSchedule drew anything.
    const int next = nextRandom();
    seedRandom(5);
    spawnSchedule(1.0f);  // risen exactly one pixel: no roll
    // Equal means spawnSchedule drew no number at all.
    EXPECT_EQ(nextRandom(), next);

    int spawned = 0;
    const int rolls = 20000;
    for (int i = 0; i < rolls; i++) {
        // Each step moves checkpointDistance 2 further, enough for one roll at rise speed 0;
        // general slots from 9 are cleared first so each roll's actors are counted alone.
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

TEST_F(SpawnTest, PowerupTypeByItsTwoRolls) {
    constexpr int kNothing = -1;
    constexpr int kAnyStarfishRoll = -1;  // any first roll of 0..15
    struct Case {
        int roll;      // 0..25: 0..15 roll again, 16 beer, else a black starfish
        int starRoll;  // 0..1549
        int type;
    };
    // Starfish thresholds on the 0..1549 roll: below 200 yellow, 200..229 black, 230..899 pink,
    // 900..1100 blue, 1101..1250 laser, 1251..1450 life, above 1450 nothing. A type roll of 17..25
    // skips that roll.
    const Case cases[] = {
        {15, 100, POWERUP_YELLOW},
        {kAnyStarfishRoll, 199, POWERUP_YELLOW},
        {kAnyStarfishRoll, 200, POWERUP_BLACK},
        {kAnyStarfishRoll, 229, POWERUP_BLACK},
        {kAnyStarfishRoll, 230, POWERUP_PINK},
        {kAnyStarfishRoll, 899, POWERUP_PINK},
        {kAnyStarfishRoll, 900, POWERUP_BLUE},
        {kAnyStarfishRoll, 1100, POWERUP_BLUE},
        {kAnyStarfishRoll, 1101, POWERUP_LASER},
        {kAnyStarfishRoll, 1250, POWERUP_LASER},
        {kAnyStarfishRoll, 1251, POWERUP_LIFE},
        {kAnyStarfishRoll, 1450, POWERUP_LIFE},
        {kAnyStarfishRoll, 1451, kNothing},
        {16, 0, POWERUP_BEER},
        {17, 0, POWERUP_BLACK},
        {25, 0, POWERUP_BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roll << ", " << c.starRoll);
        // Crowding again each round frees slot 70 even when the last round left a powerup there.
        crowdPoolBut(70);
        const unsigned seed = seedWhere([&] {
            randomRange(120, 675);
            const int r = randomRange(0, 26);
            if (c.roll > 15) return r == c.roll;
            // For kAnyStarfishRoll, a type roll above 15 would skip the starfish roll, so such
            // seeds are rejected; otherwise the type roll must match exactly.
            if (c.roll == kAnyStarfishRoll ? r > 15 : r != c.roll) return false;
            return randomRange(0, 1550) == c.starRoll;
        });
        seedRandom(seed);
        spawnPowerup();
        const Actor& p = actorPool[70];
        EXPECT_EQ(p.alive, c.type != kNothing);
        // When nothing comes, the dead slot's variant is expected to read POWERUP_BLACK.
        EXPECT_EQ(p.variant, c.type == kNothing ? POWERUP_BLACK : c.type);
        // It sinks in from just above the screen, at its first roll's column.
        seedRandom(seed);
        // The column is the first draw after seeding, so replaying that draw gives x.
        EXPECT_EQ(p.x, randomRange(120, 675));
        EXPECT_EQ(p.y, static_cast<int>(game.cameraY - 32));
    }
}

TEST_F(SpawnTest, HazardIsAMineOrARiserByItsRoll) {
    struct Case {
        int roll;
        bool mine;
    };
    // A roll of 0..4 on 0..9 gives a mine and 5..9 a riser; the position comes from the arguments,
    // not from rolls.
    for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{9, false}}) {
        SCOPED_TRACE(c.roll);
        crowdPoolBut(70);
        seedRandom(seedWhere([&] { return randomRange(0, 10) == c.roll; }));
        spawnHazard(200, 1000);
        const Actor& h = actorPool[70];
        EXPECT_EQ(h.is(SPR_MINE), c.mine);
        EXPECT_EQ(h.is(SPR_RISER), !c.mine);
        EXPECT_EQ(h.x, 200);
        EXPECT_EQ(h.y, 1000);
        EXPECT_EQ(h.width, c.mine ? 74 : 75);
        // A mine lies still; a riser rises a pixel every five ticks, waving
        // every sixty.
        EXPECT_EQ(h.speed, c.mine ? 0 : 1);
        EXPECT_EQ(h.dir, c.mine ? 0 : 3);
        EXPECT_EQ(h.movePeriod, c.mine ? 0 : 5);
        EXPECT_EQ(h.animPeriod, c.mine ? 0 : 60);
        EXPECT_EQ(h.lastFrame, c.mine ? 0 : 1);
    }
}

TEST_F(SpawnTest, FishSpeedLookFinsAndTrail) {
    constexpr int kNoRoll = -1;
    struct Case {
        int dir;
        int period;
        int speedRoll;  // made only for period 0
        int look;
        int speed, lastFrame, animPeriod, emitChance, scale;
    };
    // animPeriod is eight times the period in every case (3 gives 24, 4 gives 32, 1 gives 8, 0
    // gives 0). With a period the speed is 1; only period 0 first draws a speed of 0..2.
    const Case cases[] = {
        {0, 3, kNoRoll, 1, 1, 3, 24, 6, 100},
        {0, 4, kNoRoll, 3, 1, 1, 32, 0, 100},  // slow fish leave no trail
        {1, 1, kNoRoll, 8, 1, 2, 8, 12, 150},  // the big look
        {1, 0, 2, 5, 2, 1, 0, 15, 100},
        {0, 0, 0, 1, 0, 0, 0, 0, 100},  // a still fish does not flap its fins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << " look " << c.look);
        const unsigned seed = seedWhere([&] {
            // The speed roll comes before the look roll and is drawn only for period 0, so the
            // predicate skips it otherwise.
            if (c.period == 0 && randomRange(0, 3) != c.speedRoll) return false;
            return randomRange(1, 10) == c.look;
        });
        seedRandom(seed);
        actorPool[70].reset();
        spawnFish(70, c.dir, 100, 1, c.period, kAnyLook);
        const Actor& f = actorPool[70];
        EXPECT_EQ(f.speed, c.speed);
        EXPECT_EQ(f.lastFrame, c.lastFrame);
        EXPECT_EQ(f.animPeriod, c.animPeriod);
        EXPECT_EQ(f.emitChance, c.emitChance);
        EXPECT_EQ(f.scale, c.scale);
        if (c.emitChance) {
            EXPECT_EQ(f.emitMode, c.dir);
            // The trail's emit period spans period + 2 to period + 7 ticks, and emitMode follows
            // the swim direction.
            EXPECT_EQ(f.emitPeriodMin, c.period + 2);
            EXPECT_EQ(f.emitPeriodMax, c.period + 7);
        }
        // Its column is the last roll: left-swimmers start right of 300,
        // right-swimmers left of 500.
        seedRandom(seed);
        // Replaying the same optional speed roll and the look roll leaves the column as the next
        // draw.
        if (c.period == 0) randomRange(0, 3);
        randomRange(1, 10);
        EXPECT_EQ(f.x, c.dir == 0 ? randomRange(300, 800 - f.width) : randomRange(0, 500));
    }
}

TEST_F(SpawnTest, BarrelsRestOrSinkAboveTheScreen) {
    struct Case {
        int sinking, altLook;
        int speed, dir, variant, emitChance, emitLifeMin, emitLifeMax;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 5, 400, 700},
        {0, 1, 0, 0, 1, 5, 400, 700},
        {1, 0, 1, 2, 0, 20, 300, 200},  // the bubbles of a sinking one live 201..300 ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sinking " << c.sinking << " other look " << c.altLook);
        // The first draw after seed 31 is the column, 20..711 for width 68, checked below by
        // replaying it.
        seedRandom(31);
        actorPool[70].reset();
        spawnBarrel(70, kRandom, kRandom, 120, c.sinking, c.altLook);
        const Actor& b = actorPool[70];
        EXPECT_EQ(b.speed, c.speed);
        EXPECT_EQ(b.dir, c.dir);
        // A sinking barrel moves a pixel every eight ticks in dir 2; a resting one has no period.
        EXPECT_EQ(b.movePeriod, c.sinking ? 8 : 0);
        EXPECT_EQ(b.variant, c.variant);
        EXPECT_EQ(b.emitChance, c.emitChance);
        EXPECT_EQ(b.emitLifeMin, c.emitLifeMin);
        EXPECT_EQ(b.emitLifeMax, c.emitLifeMax);
        EXPECT_EQ(b.width, 68);
        seedRandom(31);
        EXPECT_EQ(b.x, randomRange(20, 780 - 68));
        // y is the camera top less the scaled height: 120% of 69 is 82.8, so the barrel sits just
        // above the screen.
        EXPECT_EQ(b.y, static_cast<int>(game.cameraY - 120 * 0.01 * 69));
    }
}

TEST_F(SpawnTest, TeenAndWallLooksByTheirRolls) {
    struct Case {
        int roll;
        int look;
    };
    // A teen's look is its third roll, after its size and column.
    for (const Case c : {Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{8, 2}}) {
        SCOPED_TRACE(testing::Message() << "teen roll " << c.roll);
        // Teen look thresholds on the 0..9 roll: 0..3 give look 0, 4..7 look 1, 8..9 look 2.
        seedRandom(seedWhere([&] {
            randomRange(50, 100);
            randomRange(120, 675);
            return randomRange(0, 10) == c.roll;
        }));
        spawnTeen(5);
        const Actor& teen = actorPool[5];
        EXPECT_EQ(teen.variant, c.look);
        // Just above the screen, at a column of its second roll.
        EXPECT_EQ(teen.y, static_cast<int>(game.cameraY - 32));
        EXPECT_GE(teen.x, 120);
        // The column roll spans 120..674 because randomRange's upper bound is exclusive.
        EXPECT_LT(teen.x, 675);
    }
    // The first block of the opening walls takes the level's first roll; the
    // third look juts further out.
    for (const Case c : {Case{49, 0}, Case{50, 1}, Case{75, 1}, Case{76, 2}, Case{99, 2}}) {
        SCOPED_TRACE(testing::Message() << "wall roll " << c.roll);
        // Wall thresholds on newGame's first 0..99 roll: 0..49 give frame 0, 50..75 frame 1,
        // 76..99 frame 2.
        seedRandom(seedWhere([&] { return randomRange(0, 100) == c.roll; }));
        newGame(3);
        const Actor& wall = actorPool[9];
        ASSERT_TRUE(wall.is(SPR_WALL));
        EXPECT_EQ(wall.frame, c.look);
        EXPECT_EQ(wall.hitBox[2], c.look == 2 ? 105 : 92);
    }
}

TEST_F(SpawnTest, EdgePropsFaceAwayFromTheirWall) {
    struct Case {
        int x;
        int dir;
    };
    // Props left of x 300 face 0 and those from 300 on face 1; in these cases dir depends only on
    // x.
    for (const Case c : {Case{299, 0}, Case{300, 1}, Case{29, 0}, Case{750, 1}}) {
        SCOPED_TRACE(c.x);
        spawnEdgeProp(70, c.x, 1000, 100, kRandom);
        EXPECT_EQ(actorPool[70].dir, c.dir);
    }
}

TEST_F(SpawnTest, ScheduleRollsOnlyBelowTheRiseSpeedPlusAHundred) {
    struct Case {
        float riseSpeed;
        int roll;
        bool rolls;
    };
    // The gate passes a 0..10179 roll not above riseSpeed + 100. At 1.0, roll 100 passes and 101
    // fails; at 1.5 the limit is 101.5, so 101 passes and 102 fails.
    const Case cases[] = {{1.0f, 100, true}, {1.0f, 101, false}, {1.5f, 101, true}, {1.5f, 102, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.riseSpeed << ", " << c.roll);
        world.checkpointDistance = 10.0f;
        world.spawnDistance = 0.0f;
        const unsigned seed = seedWhere([&] { return randomRange(0, 10180) == c.roll; });
        seedRandom(seed);
        spawnSchedule(c.riseSpeed);
        // More than one draw since the seed means the gate roll was followed by the schedule's
        // next rolls.
        EXPECT_EQ(rollsTaken(seed) > 1, c.rolls);
    }
}

TEST_F(SpawnTest, ScheduleSharesOfFishBarrelsAndKelp) {
    enum Kind { NOTHING, FISH, BARREL, KELP_LEFT, KELP_RIGHT };
    constexpr int kAnySide = -1;
    struct Case {
        float cameraY;
        int roll;  // 0..1049
        int side;  // for kelp: below 5 from the left wall
        Kind kind;
    };
    // Share thresholds on the 0..1049 roll: below 760 a fish, 760..865 a barrel, 866..959 kelp,
    // and from 960 nothing from this roll.
    const Case cases[] = {
        {80000.0f, 0, kAnySide, FISH},         {80000.0f, 759, kAnySide, FISH},
        {80000.0f, 760, kAnySide, BARREL},     {80000.0f, 865, kAnySide, BARREL},
        {80000.0f, 866, 4, KELP_LEFT},         {80000.0f, 959, 5, KELP_RIGHT},
        {80000.0f, 960, kAnySide, NOTHING},    {80000.0f, 1049, kAnySide, NOTHING},
        {0.0f, 0, kAnySide, FISH},  // at the top of the level things still come
        {-1.0f, 0, kAnySide, NOTHING},  // above the surface nothing does
    };
    startPlaying(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraY << " roll " << c.roll);
        game.cameraY = c.cameraY;
        // Slot 60 is the only free general slot, so whatever the roll brings lands there.
        crowdPoolBut(60);
        world.checkpointDistance = 10.0f;
        world.spawnDistance = 0.0f;
        const unsigned seed = seedWhere([&] {
            randomRange(0, 10180);
            const int s = randomRange(0, 1050);
            if (s != c.roll) return false;
            // Nothing else comes down with nothing.
            if (s >= 960) {
                // A 0..95 roll of 9..93 adds neither powerup nor hazard, which keeps slot 60 empty
                // for the nothing cases.
                const int p = randomRange(0, 96);
                return p > 8 && p < 94;
            }
            return c.side == kAnySide || randomRange(0, 10) == c.side;
        });
        seedRandom(seed);
        spawnSchedule(20000.0f);  // so fast that every roll passes the gate
        const Actor& a = actorPool[60];
        switch (c.kind) {
        case NOTHING: EXPECT_EQ(a.alive, 0); break;
        case FISH: {
            ASSERT_TRUE(a.alive && isFish(a));
            // Its period is rolled before its size.
            seedRandom(seed);
            randomRange(0, 10180);
            randomRange(0, 1050);
            // The fish's period roll of 0..9 is the third draw and its scale roll of 50..149 the
            // fourth.
            const int period = randomRange(0, 10);
            const int scale = randomRange(50, 150);
            EXPECT_EQ(a.movePeriod, period);
            EXPECT_EQ(a.scale, a.is(SPR_FISH8) ? 150 : scale);
            break;
        }
        case BARREL:
            EXPECT_TRUE(a.alive && a.is(SPR_BARREL));
            EXPECT_EQ(a.dir, 2);  // sinking
            break;
        case KELP_LEFT:
        case KELP_RIGHT:
            // The root tile of a row growing rightwards.
            ASSERT_TRUE(a.alive && a.is(SPR_STRAND));
            EXPECT_EQ(a.variant, 11);
            if (c.kind == KELP_LEFT) {
                // A left row roots at x 62 + 4 = 66.
                EXPECT_EQ(a.x, 62 + 4);
            } else {
                seedRandom(seed);
                // Past the gate, share and side draws, the fourth draw picks 2..7, and the row
                // roots 32 pixels per step in from x 740: a draw of 3 gives 644.
                for (int i = 0; i < 3; i++) nextRandom();
                EXPECT_EQ(a.x, 740 - 32 * randomRange(2, 8));
            }
            break;
        }
    }
}

TEST_F(SpawnTest, ScheduleSharesOfPowerupsAndHazards) {
    enum Kind { NOTHING, POWERUP, HAZARD };
    struct Case {
        bool reusableSlot;  // else only a free one, which a hazard cannot take
        int roll;           // 0..95
        Kind kind;
    };
    // On the 0..95 roll, 0..8 brings a powerup, 94..95 a hazard, and 9..93 nothing.
    const Case cases[] = {
        {true, 0, POWERUP},  {true, 8, POWERUP}, {true, 9, NOTHING},
        {true, 93, NOTHING}, {true, 94, HAZARD}, {true, 95, HAZARD},
        {false, 8, POWERUP},  // rolled even when nothing else could come
    };
    startPlaying(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reusable " << c.reusableSlot << " roll " << c.roll);
        crowdPoolBut(60);
        // A dead wall block is free, but never reused.
        if (!c.reusableSlot) actorPool[60].sprite = display.spriteHandle[SPR_WALL];
        world.checkpointDistance = 10.0f;
        world.spawnDistance = 0.0f;
        seedRandom(seedWhere([&] {
            randomRange(0, 10180);
            // With a slot to reuse, a roll that brings nothing into it.
            if (c.reusableSlot && randomRange(0, 1050) < 960) return false;
            return randomRange(0, 96) == c.roll;
        }));
        spawnSchedule(20000.0f);
        const Actor& a = actorPool[60];
        EXPECT_EQ(a.alive && a.is(SPR_POWERUP), c.kind == POWERUP);
        EXPECT_EQ(a.alive && (a.is(SPR_MINE) || a.is(SPR_RISER)), c.kind == HAZARD);
        if (c.kind == HAZARD) {
            // A scheduled hazard starts 78 above the camera top.
            EXPECT_EQ(a.y, static_cast<int>(game.cameraY - 78));
        }
    }
}

TEST_F(SpawnTest, KelpTilesByLayout) {
    struct Case {
        int layout;
        std::vector<int> looks;  // root first, tip last
        int dx, dy;              // from one tile to the next
    };
    // Columns step 32 upward and rows step 32 to the side; each list of looks runs from the root
    // at index 0.
    const Case cases[] = {
        {STRAND_COLUMN, {0, 2, 1, 5}, 0, -32},
        {STRAND_ROW_RIGHT, {11, 13, 12, 13, 15}, 32, 0},
        {STRAND_ROW_RIGHT, {15}, 32, 0},  // a single tile is a tip
        {STRAND_ROW_LEFT, {16, 13, 10}, -32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", " << c.looks.size() << " tiles");
        // Clearing from slot 9 up lets the tiles take slots 9 onward in order, which the loop
        // below relies on.
        for (int k = 9; k < actorPool.activeCount; k++) actorPool[k].reset();
        // The y of 1000.5 is truncated to 1000 in the tiles' positions.
        spawnStrand(400, 1000.5, c.layout, static_cast<int>(c.looks.size()));
        for (int i = 0; i < static_cast<int>(c.looks.size()); i++) {
            const Actor& t = actorPool[9 + i];
            ASSERT_TRUE(t.alive && t.is(SPR_STRAND)) << i;
            EXPECT_EQ(t.variant, c.looks[i]) << i;
            EXPECT_EQ(t.x, 400 + c.dx * i) << i;
            EXPECT_EQ(t.y, 1000 + c.dy * i) << i;
            // The root stands still, the rest sway.
            EXPECT_EQ(t.lastFrame, i == 0 ? 0 : 1) << i;
            EXPECT_EQ(t.animPeriod, i == 0 ? 0 : 110) << i;
        }
    }
}

TEST_F(SpawnTest, EachKindMovesItsOwnWay) {
    struct Case {
        const char* kind;
        std::function<void()> spawn;
        int dir, speed, movePeriod;
    };
    // Each kind moves with motion 1 and its own dir, speed and period: a teen rises in dir 3 every
    // five ticks, while the others sink in dir 2.
    const Case cases[] = {
        {"teen", [] { spawnTeen(70); }, 3, 1, 5},
        {"powerup", [] { spawnPowerup(); }, 2, 1, 8},
        {"bubble", [] { emitBubble(100, 1000, 2, 4, 4, 0, 50, 50); }, 2, 1, 4},
        {"sinking barrel", [] { spawnBarrel(70, 100, 1000, 100, 1, 0); }, 2, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        crowdPoolBut(70);
        // A powerup roll that brings a black starfish.
        seedRandom(seedWhere([] {
            randomRange(120, 675);
            return randomRange(0, 26) > 16;
        }));
        // The seed matters only for the powerup case; the other spawns take their arguments and
        // draw from the same seed.
        c.spawn();
        const Actor& a = actorPool[70];
        ASSERT_EQ(a.alive, 1);
        EXPECT_EQ(a.motion, 1);
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_EQ(a.speed, c.speed);
        EXPECT_EQ(a.movePeriod, c.movePeriod);
    }
}

TEST_F(SpawnTest, SpawnRollsCoverTheirRanges) {
    struct Case {
        const char* what;
        std::function<void()> spawn;
        std::function<int(const Actor&)> value;
        int low, high;  // inclusive
    };
    // Bounds are inclusive; randomRange never reaches its upper argument, so a teen size drawn
    // from 50..100 lands in 50..99.
    const Case cases[] = {
        {"teen size", [] { spawnTeen(70); }, [](const Actor& a) { return a.scale; }, 50, 99},
        {"teen column", [] { spawnTeen(70); }, [](const Actor& a) { return a.x; }, 120, 674},
        {"prop size", [] { spawnEdgeProp(70, 10, 1000, kRandom, 0); }, [](const Actor& a) { return a.scale; }, 100, 149},
        {"prop look", [] { spawnEdgeProp(70, 10, 1000, kRandom, 0); }, [](const Actor& a) { return a.variant; }, 1, 8},
        {"bubble size", [] { emitBubble(100, 1000, 3, 1, 3, 0, 50, 60); }, [](const Actor& a) { return a.scale; }, 10, 39},
        {"fish size", [] { spawnFish(70, 0, kRandom, 1, 3, kAnyLook); },
         [](const Actor& a) { return a.is(SPR_FISH8) ? 60 : a.scale; }, 60, 109},
        {"scheduled barrel size", [] { spawnBarrel(70, kRandom, kRandom, randomRange(100, 130), 1, 0); },
         [](const Actor& a) { return a.scale; }, 100, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crowdPoolBut(70);
        int low = 1 << 30, high = -(1 << 30);
        // 3000 spawns per case are expected to reach both ends of each range exactly.
        for (int i = 0; i < 3000; i++) {
            actorPool[70].reset();
            c.spawn();
            const int v = c.value(actorPool[70]);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
}

TEST_F(SpawnTest, FishDirectionByItsRoll) {
    struct Case {
        int roll;
        int dir;
    };
    // With the scale given, the direction roll is the first draw: 0..4 gives dir 1 and 5..9 dir 0.
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{5, 0}, Case{9, 0}}) {
        SCOPED_TRACE(c.roll);
        seedRandom(seedWhere([&] { return randomRange(0, 10) == c.roll; }));
        actorPool[70].reset();
        spawnFish(70, kRandom, 100, 1, 3, kAnyLook);
        EXPECT_EQ(actorPool[70].dir, c.dir);
    }
}
