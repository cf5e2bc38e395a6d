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
        for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
        world.graceTicks = 0;
        world.graceFromPower = 0;  // a world reset keeps it from the last game
        world.score = 5000;
        heard().clear();
    }

    // A harmful or pickup actor of a kind, where it is touched.
    Actor& touching(int slot, Sprite kind, int contact = 1) {
        Actor& a = placeActor(slot, kind, 300, static_cast<int>(world.bubbleY), 60, 60);
        a.contact = contact;
        return a;
    }
};

TEST_F(TouchTest, GraceAfterAHitIgnoresAllButWalls) {
    world.graceTicks = 500;
    Actor& fish = touching(20, SPR_FISH1);
    EXPECT_TRUE(applyTouch(20));
    EXPECT_EQ(world.life, 5);
    EXPECT_EQ(fish.alive, 1);

    // A wall still bounces the bubble, which skips the rest of its update.
    Actor& wall = touching(21, SPR_WALL);
    world.bubbleX = 50.0f;
    world.bubbleVelX = -0.5f;
    EXPECT_FALSE(applyTouch(21));
    EXPECT_FLOAT_EQ(world.bubbleX, 60.0f);
    EXPECT_FLOAT_EQ(world.bubbleVelX, 2.0f);
    EXPECT_EQ(world.life, 5);
    EXPECT_EQ(wall.alive, 1);

    // On the right the bubble is pushed back by its own size.
    world.bubbleX = 700.0f;
    world.bubbleVelX = 1.0f;
    world.size = 75;
    EXPECT_FALSE(applyTouch(21));
    EXPECT_FLOAT_EQ(world.bubbleX, 652.0f);
    EXPECT_FLOAT_EQ(world.bubbleVelX, -2.0f);
}

TEST_F(TouchTest, HurtByKind) {
    struct Case {
        Sprite kind;
        int sound;
    };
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
    Actor& star = touching(23, SPR_POWERUP, 2);
    star.x = 700;
    Actor& mine = touching(24, SPR_MINE);
    world.life = 1;
    clear_bitmap(screen);
    EXPECT_TRUE(applyTouch(24));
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
    EXPECT_TRUE(applyTouch(20));
    EXPECT_TRUE(applyTouch(21));
    EXPECT_FLOAT_EQ(world.bubbleX, 50.0f);
    EXPECT_EQ(world.combo, 0);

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
    EXPECT_EQ(heard(), (std::vector<int>{SOUND_GOOD, SOUND_CAPTAIN_PLANET, SOUND_COMBO_15}));
    EXPECT_EQ(world.score, 5000 + 100000);
    touching(22, SPR_BARREL);
    applyTouch(22);
    EXPECT_EQ(world.score, 5000 + 100000);  // awarded once

    world.combo = 29;
    touching(23, SPR_FISH5);
    applyTouch(23);
    EXPECT_EQ(world.awards[AWARD_MARTIAL_ARTS], 1);
    EXPECT_EQ(heard().back(), SOUND_MARTIAL_ARTS);
    EXPECT_EQ(world.score, 5000 + 200000);
    EXPECT_EQ(world.life, 5);
}

TEST_F(TouchTest, EveryPowerup) {
    struct Case {
        int type;
        int sound;
        int points;
        int taken;
    };
    const Case cases[] = {
        {POWERUP_LIFE, SOUND_GOOD, 2000, 1},         {POWERUP_PINK, SOUND_GOOD, 2000, 1},
        {POWERUP_BLACK, SOUND_BLACK_STAR, -1000, 0}, {POWERUP_BLUE, SOUND_LASER_PICKUP, 2000, 1},
        {POWERUP_LASER, SOUND_LASER_PICKUP, 2000, 1}, {POWERUP_BEER, SOUND_BEER, 20000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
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
    applyTouch(23);
    EXPECT_EQ(pixel(screen, 10, 10), colorWhite);
    EXPECT_EQ(actorPool[20].alive + actorPool[21].alive, 0);
    EXPECT_EQ(actorPool[22].alive, 1);
    EXPECT_EQ(world.combo, 1 + 3);
    EXPECT_EQ(game.bonusAmount, 2 * 1000 * 2);

    // With nothing to kill it announces a change of 0.
    touching(23, SPR_POWERUP, 2).variant = POWERUP_YELLOW;
    applyTouch(23);
    EXPECT_EQ(game.bonusAmount, 0);
    EXPECT_EQ(game.bonusTicks, 100);
}

TEST_F(TouchTest, CheckpointsPerfectOrNotAndKingAtTen) {
    world.perfects = 8;
    for (int i = 0; i < 3; i++) {
        Actor& banner = touching(8, SPR_CHECKPOINT, 2);
        banner.y = static_cast<int>(world.bubbleY) - 10;
        applyTouch(8);
        EXPECT_EQ(banner.passed, 1);
        EXPECT_EQ(banner.speed, 3);
        EXPECT_EQ(banner.dir, 3);
        applyTouch(8);  // a taken banner counts once
    }
    EXPECT_EQ(world.perfects, 11);
    EXPECT_EQ(world.awards[AWARD_KING], 1);
    EXPECT_EQ(world.checkpointsPassed, 3);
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
    EXPECT_EQ(game.bonusAmount, 2000);
    EXPECT_EQ(heard().back(), SOUND_GOOD);
    EXPECT_EQ(world.hitSinceCheckpoint, 0);
    EXPECT_EQ(world.checkpointsPassed, 3);
}
