/*
 * Checks applyTouch, which settles the bubble's contact with the actor in one slot: hits, wall
 * bounces, kills under touch-kill, powerup pickups, mine and yellow-starfish clearing, and
 * checkpoint banners. TouchTest starts a game at difficulty 2, resets every slot, clears grace and
 * the sound log, and sets the score to 5000 so gains and losses show against it. touching places
 * an actor of a kind at x 300 and the bubble's height, with contact 1 for harmful kinds and 2 for
 * pickups and banners as the tests pass it. Results are read from world, game, the heard() sound
 * log and screen pixels.
 */
#include "actors/PowerupType.h"
#include "actors/Touch.h"
#include "app/Colors.h"
#include "play/Award.h"
#include "play/PlayFixture.h"
#include "sound/Sound.h"

class TouchTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startPlaying(2);
        // Every slot, fixed ones included, is reset so only the actors a test places take part.
        for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
        world.graceTicks = 0;
        world.graceFromPower = 0;  // a world reset keeps it from the last game
        // 5000 leaves room for a hit's -100 or a black starfish's -1000 without reaching the floor
        // of 0.
        world.score = 5000;
        heard().clear();
    }

    // A harmful or pickup actor of a kind, where it is touched.
    Actor& touching(int slot, Sprite kind, int contact = 1) {
        // The actor is 60 by 60; tests set x to 700 for actors that should not be the one touched.
        Actor& a = placeActor(slot, kind, 300, static_cast<int>(world.bubbleY), 60, 60);
        a.contact = contact;
        return a;
    }
};

TEST_F(TouchTest, GraceAfterAHitIgnoresAllButWalls) {
    world.graceTicks = 500;
    // Under 500 grace ticks a fish touch changes nothing, and applyTouch still returns true.
    Actor& fish = touching(20, SPR_FISH1);
    EXPECT_TRUE(applyTouch(20));
    EXPECT_EQ(world.life, 5);
    EXPECT_EQ(fish.alive, 1);

    // A wall still bounces the bubble, which skips the rest of its update.
    Actor& wall = touching(21, SPR_WALL);
    world.bubbleX = 50.0f;
    world.bubbleVelX = -0.5f;
    EXPECT_FALSE(applyTouch(21));
    // From x 50 moving -0.5, the bubble is pushed 10 to the right and its speed is flipped to at
    // least 2.
    EXPECT_FLOAT_EQ(world.bubbleX, 60.0f);
    EXPECT_FLOAT_EQ(world.bubbleVelX, 2.0f);
    EXPECT_EQ(world.life, 5);
    EXPECT_EQ(wall.alive, 1);

    // On the right the bubble is pushed back by its own size.
    world.bubbleX = 700.0f;
    world.bubbleVelX = 1.0f;
    world.size = 75;
    EXPECT_FALSE(applyTouch(21));
    // Size 75 makes the bubble 48 wide (75% of 64), so x 700 goes back to 652.
    EXPECT_FLOAT_EQ(world.bubbleX, 652.0f);
    EXPECT_FLOAT_EQ(world.bubbleVelX, -2.0f);
}

TEST_F(TouchTest, HurtByKind) {
    struct Case {
        Sprite kind;
        int sound;
    };
    // Every harmful kind costs the same; only a barrel plays its own sound.
    for (const Case c : {Case{SPR_FISH3, SOUND_HIT}, Case{SPR_STRAND, SOUND_HIT},
                         Case{SPR_BARREL, SOUND_BARREL_HIT}, Case{SPR_WALL, SOUND_HIT}}) {
        SCOPED_TRACE(c.kind);
        world.graceTicks = 0;
        world.life = 3;
        world.score = 60;
        world.hitSinceCheckpoint = 0;
        heard().clear();
        Actor& a = touching(20, c.kind);
        EXPECT_TRUE(applyTouch(20));
        EXPECT_EQ(heard(), std::vector<int>{c.sound});
        EXPECT_EQ(world.life, 2);
        EXPECT_EQ(world.graceTicks, 800);
        EXPECT_EQ(world.hitSinceCheckpoint, 1);
        EXPECT_EQ(world.score, 0);  // never below 0 from a hit
        // The -100 is shown for 50 ticks, and 800 grace ticks follow the hit.
        EXPECT_EQ(game.bonusAmount, -100);
        EXPECT_EQ(game.bonusTicks, 50);
        EXPECT_EQ(a.alive, 1);
    }
}

TEST_F(TouchTest, AMineFlashesAndClearsTheEnemies) {
    Actor& fish = touching(20, SPR_FISH1);
    fish.x = 700;
    Actor& kelp = touching(21, SPR_STRAND);
    kelp.x = 700;
    Actor& teen = touching(22, SPR_TEEN, 0);
    // Actors at x 700 show that the mine reaches past the bubble: the fish there dies, while the
    // kelp and the starfish live.
    Actor& star = touching(23, SPR_POWERUP, 2);
    star.x = 700;
    Actor& mine = touching(24, SPR_MINE);
    world.life = 1;
    clear_bitmap(screen);
    EXPECT_TRUE(applyTouch(24));
    // The flash whitens the screen's middle pixel.
    EXPECT_EQ(pixel(screen, 400, 300), colorWhite);
    EXPECT_EQ(mine.alive, 0);
    EXPECT_EQ(fish.alive, 0);
    EXPECT_EQ(kelp.alive, 1);
    EXPECT_EQ(teen.alive, 1);
    EXPECT_EQ(star.alive, 1);
    EXPECT_EQ(world.combo, 0);

    // The last life: the bubble bursts into ten bubbles, once.
    EXPECT_EQ(world.life, 0);
    EXPECT_EQ(world.deathTicks, 500.0f);
    EXPECT_EQ(heard(), (std::vector<int>{SOUND_MINE, SOUND_CONFIRM}));
    int bubbles = 0;
    for (int k = 0; k < actorPool.activeCount; k++) bubbles += actorPool[k].alive && actorPool[k].is(SPR_BUBBLE);
    EXPECT_EQ(bubbles, 10);
    // A touch while dying takes no life below 0 and leaves deathTicks as set, so the burst happens
    // once.
    world.graceTicks = 0;
    world.deathTicks = 200.0f;
    touching(25, SPR_FISH2);
    applyTouch(25);
    EXPECT_EQ(world.life, 0);
    EXPECT_EQ(world.deathTicks, 200.0f);
}

TEST_F(TouchTest, TouchKillCountsTheComboAndAwards) {
    world.touchKillTicks = 1000;
    world.graceTicks = 700;
    world.graceFromPower = 1;
    // Walls and kelp neither die nor bounce.
    touching(20, SPR_WALL);
    touching(21, SPR_STRAND);
    world.bubbleX = 50.0f;
    // Both touches return true, unlike a wall bounce under grace, and leave the bubble where it
    // was.
    EXPECT_TRUE(applyTouch(20));
    EXPECT_TRUE(applyTouch(21));
    EXPECT_FLOAT_EQ(world.bubbleX, 50.0f);
    EXPECT_EQ(world.combo, 0);

    // With 13 barrels and a combo of 13, two kills bring both counts to 15.
    world.barrelsKilled = 13;
    world.combo = 13;
    Actor& barrel = touching(22, SPR_BARREL);
    applyTouch(22);
    EXPECT_EQ(barrel.alive, 0);
    EXPECT_EQ(world.combo, 14);
    EXPECT_EQ(heard().back(), SOUND_GOOD);
    touching(22, SPR_BARREL);
    applyTouch(22);  // the 15th barrel and the 15th kill
    EXPECT_EQ(world.awards[AWARD_CAPTAIN_PLANET], 1);
    // The 15th kill plays the award and combo sounds instead of the plain kill sound, and the
    // award adds 100000.
    EXPECT_EQ(heard(), (std::vector<int>{SOUND_GOOD, SOUND_CAPTAIN_PLANET, SOUND_COMBO_15}));
    EXPECT_EQ(world.score, 5000 + 100000);
    touching(22, SPR_BARREL);
    applyTouch(22);
    // A barrel kill itself adds no points here; only the award did.
    EXPECT_EQ(world.score, 5000 + 100000);  // awarded once

    // Combo 29 plus one kill reaches 30, the martial arts award, which adds another 100000.
    world.combo = 29;
    touching(23, SPR_FISH5);
    applyTouch(23);
    EXPECT_EQ(world.awards[AWARD_MARTIAL_ARTS], 1);
    EXPECT_EQ(heard().back(), SOUND_MARTIAL_ARTS);
    EXPECT_EQ(world.score, 5000 + 200000);
    // No life is lost, because the grace comes from a power.
    EXPECT_EQ(world.life, 5);
}

TEST_F(TouchTest, EveryPowerup) {
    struct Case {
        int type;
        int sound;
        int points;
        int taken;
    };
    // Each pickup adds 2000, except a black starfish at -1000, which does not count as taken, and
    // beer at 20000.
    const Case cases[] = {
        {POWERUP_LIFE, SOUND_GOOD, 2000, 1},         {POWERUP_PINK, SOUND_GOOD, 2000, 1},
        {POWERUP_BLACK, SOUND_BLACK_STAR, -1000, 0}, {POWERUP_BLUE, SOUND_LASER_PICKUP, 2000, 1},
        {POWERUP_LASER, SOUND_LASER_PICKUP, 2000, 1}, {POWERUP_BEER, SOUND_BEER, 20000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A full world reset each round, so each powerup starts from the same state.
        world.reset();
        game.state = STATE_PLAYING;
        world.graceTicks = 0;
        world.score = 5000;
        heard().clear();
        Actor& p = touching(20, SPR_POWERUP, 2);
        p.variant = c.type;
        applyTouch(20);
        EXPECT_EQ(p.alive, 0);
        EXPECT_EQ(heard().back(), c.sound);
        EXPECT_EQ(world.score, 5000 + c.points);
        EXPECT_EQ(game.bonusAmount, c.points);
        EXPECT_EQ(world.powerupsTaken, c.taken);
    }
    // Their effects, last one first.
    EXPECT_EQ(world.beerTicks, 3500);
    world.size = 32;
    touching(20, SPR_POWERUP, 2).variant = POWERUP_PINK;
    applyTouch(20);
    // Pink takes off 5 but not below 30, so 32 gives 30; the black starfish then adds 5.
    EXPECT_EQ(world.size, 30);
    touching(20, SPR_POWERUP, 2).variant = POWERUP_BLACK;
    applyTouch(20);
    EXPECT_EQ(world.size, 35);
    touching(20, SPR_POWERUP, 2).variant = POWERUP_LIFE;
    applyTouch(20);
    EXPECT_EQ(world.life, 6);
    touching(20, SPR_POWERUP, 2).variant = POWERUP_BLUE;
    applyTouch(20);
    EXPECT_EQ(world.touchKillTicks, 3500);

    // Flashing after a hit the bubble cannot collect; after a power it can.
    world.graceTicks = 300;
    Actor& p = touching(20, SPR_POWERUP, 2);
    p.variant = POWERUP_LASER;
    // Grace after a hit leaves the laser on the pool.
    applyTouch(20);
    EXPECT_EQ(p.alive, 1);
    world.graceFromPower = 1;
    applyTouch(20);
    EXPECT_EQ(world.laserTicks, 3500);
}

TEST_F(TouchTest, YellowStarfishKillsEverythingOnThePool) {
    touching(20, SPR_FISH1).x = 700;
    touching(21, SPR_RISER).x = 700;
    touching(22, SPR_STRAND).x = 700;
    Actor& star = touching(23, SPR_POWERUP, 2);
    star.variant = POWERUP_YELLOW;
    world.touchKillTicks = 100;
    world.combo = 1;
    clear_bitmap(screen);
    // The fish and the riser at x 700 die even though they are away from the bubble; the kelp is
    // spared.
    applyTouch(23);
    EXPECT_EQ(pixel(screen, 10, 10), colorWhite);
    EXPECT_EQ(actorPool[20].alive + actorPool[21].alive, 0);
    EXPECT_EQ(actorPool[22].alive, 1);
    EXPECT_EQ(world.combo, 1 + 3);
    // Two kills pay 2 * 1000 * 2 = 4000.
    EXPECT_EQ(game.bonusAmount, 2 * 1000 * 2);

    // With nothing to kill it announces a change of 0.
    touching(23, SPR_POWERUP, 2).variant = POWERUP_YELLOW;
    applyTouch(23);
    EXPECT_EQ(game.bonusAmount, 0);
    // Even a change of 0 is shown, for 100 ticks.
    EXPECT_EQ(game.bonusTicks, 100);
}

TEST_F(TouchTest, CheckpointsPerfectOrNotAndKingAtTen) {
    // Eight perfects plus three clean passes reach 11; the King award comes as the count reaches
    // 10, on the second pass.
    world.perfects = 8;
    for (int i = 0; i < 3; i++) {
        Actor& banner = touching(8, SPR_CHECKPOINT, 2);
        // The banner's top is 10 above the bubble's, so each take counts as passed.
        banner.y = static_cast<int>(world.bubbleY) - 10;
        applyTouch(8);
        EXPECT_EQ(banner.passed, 1);
        // A taken banner rises at speed 3 in dir 3.
        EXPECT_EQ(banner.speed, 3);
        EXPECT_EQ(banner.dir, 3);
        applyTouch(8);  // a taken banner counts once
    }
    EXPECT_EQ(world.perfects, 11);
    EXPECT_EQ(world.awards[AWARD_KING], 1);
    EXPECT_EQ(world.checkpointsPassed, 3);
    // Three clean passes at 20000 each, plus the 100000 award.
    EXPECT_EQ(world.score, 5000 + 3 * 20000 + 100000);
    EXPECT_EQ(heard(), (std::vector<int>{SOUND_CLEAN_CHECKPOINT, SOUND_CLEAN_CHECKPOINT, SOUND_KING,
                                         SOUND_CLEAN_CHECKPOINT}));

    // After a hit a banner is worth less, even during the hit's grace, and
    // starts the count of clean passes again.
    world.hitSinceCheckpoint = 1;
    world.graceTicks = 400;
    Actor& banner = touching(8, SPR_CHECKPOINT, 2);
    banner.y = static_cast<int>(world.bubbleY) + 5;  // taken from above: not passed
    applyTouch(8);
    // A banner after a hit pays 2000 with the plain sound and clears hitSinceCheckpoint.
    EXPECT_EQ(game.bonusAmount, 2000);
    EXPECT_EQ(heard().back(), SOUND_GOOD);
    EXPECT_EQ(world.hitSinceCheckpoint, 0);
    EXPECT_EQ(world.checkpointsPassed, 3);
}

TEST_F(TouchTest, WhatAHarmfulTouchDoesUnderGraceAndPowers) {
    enum Effect { NOTHING, HURT, BOUNCE, BOUNCE_AND_HURT, KILL };
    struct Case {
        int grace;
        int fromPower;
        int touchKill;
        Sprite kind;
        Effect effect;
    };
    // Grace blocks both hurt and touch-kill unless the grace came from a power. Walls bounce under
    // grace and also hurt without it. Touch-kill ignores walls and kelp entirely and still works
    // on its last tick.
    const Case cases[] = {
        {0, 0, 0, SPR_FISH1, HURT},
        {500, 0, 0, SPR_FISH1, NOTHING},  // flashing after a hit
        {500, 1, 0, SPR_FISH1, NOTHING},  // flashing after a power
        {0, 0, 0, SPR_WALL, BOUNCE_AND_HURT},
        {500, 0, 0, SPR_WALL, BOUNCE},
        {500, 1, 0, SPR_WALL, BOUNCE},
        {0, 0, 100, SPR_BARREL, KILL},
        {0, 0, 1, SPR_FISH1, KILL},  // the power's last tick
        {500, 1, 100, SPR_FISH1, KILL},
        {500, 0, 100, SPR_FISH1, NOTHING},
        {0, 0, 100, SPR_WALL, NOTHING},
        {0, 0, 100, SPR_STRAND, NOTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grace " << c.grace << " from power " << c.fromPower
                                        << " touch-kill " << c.touchKill << " kind " << c.kind);
        world.life = 5;
        world.graceTicks = c.grace;
        world.graceFromPower = c.fromPower;
        world.touchKillTicks = c.touchKill;
        world.bubbleX = 300.0f;
        world.bubbleVelX = 1.0f;
        world.barrelsKilled = 0;
        Actor& a = touching(20, c.kind);
        const bool goesOn = applyTouch(20);
        // Only a barrel kill counts into barrelsKilled.
        EXPECT_EQ(world.barrelsKilled, c.effect == KILL && c.kind == SPR_BARREL ? 1 : 0);
        // At x 300, in mid-field, a bounce only turns the velocity, so 1 becomes -1.
        const bool bounced = world.bubbleVelX == -1.0f;
        const bool hurt = world.life == 4;
        EXPECT_EQ(bounced, c.effect == BOUNCE || c.effect == BOUNCE_AND_HURT);
        EXPECT_EQ(hurt, c.effect == HURT || c.effect == BOUNCE_AND_HURT);
        EXPECT_EQ(a.alive, c.effect == KILL ? 0 : 1);
        // Only a bounce under grace ends the actor's update for the tick.
        EXPECT_EQ(goesOn, c.effect != BOUNCE);
    }
}

TEST_F(TouchTest, WallBounceTurnsTheBubbleAndPushesItOffTheSides) {
    struct Case {
        float x, velX;
        float xAfter, velXAfter;
    };
    // At size 75 the bubble is 48 wide: it is pushed back left of 702 - 48.
    const Case cases[] = {
        {300.0f, 1.5f, 300.0f, -1.5f},  // in mid-field only the velocity turns
        {300.0f, -0.7f, 300.0f, 0.7f},
        {95.0f, -0.5f, 95.0f, 0.5f},
        {94.5f, -0.5f, 104.5f, 2.0f},  // 10 out, at least 2 to the right
        {50.0f, -3.0f, 60.0f, 3.0f},
        {654.0f, 0.5f, 654.0f, -0.5f},
        {654.5f, 0.5f, 606.5f, -2.0f},  // back by its width, at least 2 to the left
        {700.0f, 3.0f, 652.0f, -3.0f},
    };
    // The left limit is 95: from 95 on only the velocity turns, and below it the bubble moves 10
    // right. The right limit is 702 - 48 = 654, past which it moves back by its width.
    world.size = 75;
    // Grace keeps the wall from hurting, so each round the bounce alone changes x and velocity
    // against the one wall in slot 20.
    world.graceTicks = 500;
    touching(20, SPR_WALL);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " moving " << c.velX);
        world.bubbleX = c.x;
        world.bubbleVelX = c.velX;
        EXPECT_FALSE(applyTouch(20));
        EXPECT_FLOAT_EQ(world.bubbleX, c.xAfter);
        EXPECT_FLOAT_EQ(world.bubbleVelX, c.velXAfter);
    }
}

TEST_F(TouchTest, HitsTakeLivesDownToZeroAndTheBubbleBurstsOnce) {
    struct Case {
        int life;
        float deathTicks;
        int lifeAfter;
        float deathTicksAfter;
        int comboAfter;
        int bubbles;
    };
    // The combo drops to 0 only on the last life; a bubble already dying keeps its combo and its
    // deathTicks.
    const Case cases[] = {
        {3, 0.0f, 2, 0.0f, 4, 0},
        {1, 0.0f, 0, 500.0f, 0, 10},  // the last life: the combo is lost
        {0, 200.0f, 0, 200.0f, 4, 0},  // already dying
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << " dying " << c.deathTicks);
        // All slots are cleared each round, so the bubble count covers only this round's burst.
        for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
        world.graceTicks = 0;
        world.life = c.life;
        world.deathTicks = c.deathTicks;
        world.combo = 4;
        touching(20, SPR_FISH1);
        applyTouch(20);
        EXPECT_EQ(world.life, c.lifeAfter);
        EXPECT_EQ(world.deathTicks, c.deathTicksAfter);
        EXPECT_EQ(world.combo, c.comboAfter);
        // The bubble bursts into small bubbles that rise from where it was.
        const int side = static_cast<int>(world.size * 0.01 * 64);
        int bubbles = 0;
        for (int k = 0; k < actorPool.activeCount; k++) {
            const Actor& b = actorPool[k];
            if (!b.alive || !b.is(SPR_BUBBLE)) continue;
            bubbles++;
            EXPECT_EQ(b.dir, 3);
            EXPECT_GE(b.x, static_cast<int>(world.bubbleX));
            EXPECT_LT(b.x, world.bubbleX + side);
            EXPECT_GE(b.y, static_cast<int>(world.bubbleY));
            EXPECT_LT(b.y, world.bubbleY + side);
        }
        EXPECT_EQ(bubbles, c.bubbles);
    }
}

TEST_F(TouchTest, AMineAndAYellowStarfishClearAllButTheHarmlessKinds) {
    struct Case {
        Sprite kind;
        bool spared;
    };
    const Case kinds[] = {
        {SPR_FISH1, false},   {SPR_FISH9, false},     {SPR_BARREL, false}, {SPR_RISER, false},
        {SPR_MINE, false},    {SPR_FLOOR, false},     {SPR_EDGE_PROP, false},
        {SPR_BUBBLE, true},   {SPR_STRAND, true},     {SPR_WALL, true},    {SPR_CHECKPOINT, true},
        {SPR_POWERUP, true},  {SPR_TEEN, true},
    };
    for (const bool mine : {true, false}) {
        SCOPED_TRACE(mine ? "mine" : "yellow starfish");
        for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
        world.graceTicks = 0;
        int slot = 20;
        // All kinds sit at x 700, away from the bubble, in slots 20 onward in table order.
        for (const Case& c : kinds) placeActor(slot++, c.kind, 700, 100, 32, 32);
        const int last = actorPool.activeCount - 1;
        // The last active slot gets a fish too, to show the sweep reaches activeCount - 1.
        placeActor(last, SPR_FISH2, 700, 100, 32, 32);
        Actor& clearer = touching(10, mine ? SPR_MINE : SPR_POWERUP, mine ? 1 : 2);
        clearer.variant = POWERUP_YELLOW;
        applyTouch(10);
        slot = 20;
        for (const Case& c : kinds) {
            EXPECT_EQ(actorPool[slot].alive, c.spared ? 1 : 0) << "kind " << c.kind;
            slot++;
        }
        EXPECT_EQ(actorPool[last].alive, 0);
        EXPECT_EQ(clearer.alive, 0);
        // A starfish pays for each kill.
        if (!mine) {
            // Eight actors die in the starfish round, seven from the table and the last slot's
            // fish, so 8 * 1000 * 2.
            EXPECT_EQ(game.bonusAmount, 8 * 1000 * 2);
        }
    }
}

TEST_F(TouchTest, YellowStarfishKillsCountIntoTheComboOnlyUnderTouchKill) {
    struct Case {
        int touchKill;
        int victims;
        int combo;
        int comboAfter;
    };
    // Without touch-kill the combo stays as it was; with touch-kill the kills count into it, and
    // with no victims it also stays. Each round counts the starfish as taken.
    const Case cases[] = {{0, 3, 5, 5}, {100, 3, 5, 9}, {100, 1, 0, 1}, {100, 0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.victims << " victims, touch-kill " << c.touchKill);
        for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
        for (int i = 0; i < c.victims; i++) placeActor(30 + i, SPR_FISH3, 700, 100, 70, 62);
        world.touchKillTicks = c.touchKill;
        world.combo = c.combo;
        world.powerupsTaken = 0;
        touching(20, SPR_POWERUP, 2).variant = POWERUP_YELLOW;
        applyTouch(20);
        EXPECT_EQ(world.combo, c.comboAfter);
        EXPECT_EQ(world.powerupsTaken, 1);
    }
}

TEST_F(TouchTest, StarfishChangeTheBubbleSize) {
    struct Case {
        int type;
        int size;
        int sizeAfter;
    };
    // Pink takes off 5 down to a floor of 30; black adds 5.
    const Case cases[] = {
        {POWERUP_PINK, 75, 70}, {POWERUP_PINK, 34, 30}, {POWERUP_PINK, 30, 30}, {POWERUP_BLACK, 75, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.size);
        world.size = c.size;
        touching(20, SPR_POWERUP, 2).variant = c.type;
        applyTouch(20);
        EXPECT_EQ(world.size, c.sizeAfter);
    }
}

TEST_F(TouchTest, ABannerTakenBelowTheBubbleTopCountsAsPassed) {
    struct Case {
        int above;  // how far the banner's top is above the bubble's
        int passed;
    };
    // A banner counts as passed only when its top is strictly above the bubble's; level with it or
    // below is not.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.above);
        world.checkpointsPassed = 0;
        Actor& banner = touching(8, SPR_CHECKPOINT, 2);
        banner.y = static_cast<int>(world.bubbleY) - c.above;
        applyTouch(8);
        EXPECT_EQ(world.checkpointsPassed, c.passed);
    }
}
