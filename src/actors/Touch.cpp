/*
 * Resolves the bubble's contacts with actors. overlapsBubble samples points of the bubble against
 * an actor's rectangle or hit box, and applyTouch then acts on the contact kind: 1 is harmful, 2
 * is a powerup or the checkpoint banner. Harmful contacts bounce, hurt, or, under the touch-kill
 * power, remove the actor. The effects change the world's life, score, size, power timers and
 * award counters.
 */
#include "actors/Touch.h"

#include "actors/ActorPool.h"
#include "actors/PowerupType.h"
#include "actors/Random.h"
#include "actors/Spawners.h"
#include "app/Game.h"
#include "app/Input.h"
#include "frontend/Transitions.h"
#include "play/Award.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kHurtPoints = 100;
constexpr int kHurtShowTicks = 50;
constexpr int kCaptainPlanetBarrels = 15;
constexpr int kKingPerfects = 10;
constexpr float kDeathTicks = 500.0f;
constexpr int kBurstBubbles = 10;

// The bubble's square side in pixels, with size a percent of 64: size 100 gives 64, size 30 gives
// 19.
int bubbleSide() { return static_cast<int>(world.size * 0.01 * 64); }

// The bubble bursts into ten small bubbles.
void burst() {
    // Each small bubble starts at a random point in the bubble's square, takes direction 3 (up in
    // the spawners' numbering) and lives 400..799 ticks.
    const int side = bubbleSide();
    for (int i = 0; i < kBurstBubbles; i++) {
        const int y = static_cast<int>(world.bubbleY + randomRange(0, side));
        const int x = static_cast<int>(world.bubbleX + randomRange(0, side));
        emitBubble(x, y, 3, 1, 3, 0, 400, 800);
    }
}

void bounceOffWall() {
    world.bubbleVelX = -world.bubbleVelX;
    // Near the left wall the bubble moves 10 px right at speed 2 or more. Past 702 - side (638 at
    // size 100) it moves back a full side, going left at 2 or more.
    if (world.bubbleX < 95) {
        world.bubbleX += 10;
        if (world.bubbleVelX < 2) world.bubbleVelX = 2;
    }
    const float side = static_cast<float>(world.size * 0.01 * 64);
    if (world.bubbleX > 702 - side) {
        world.bubbleX -= side;
        if (world.bubbleVelX > -2) world.bubbleVelX = -2;
    }
}

// Grace and the hit flag are set first. Life stops at 0, and the score is clamped at 0 after the
// 100-point loss.
void hurt(Actor& a) {
    world.graceTicks = World::kGraceTicks;
    world.hitSinceCheckpoint = 1;
    if (a.is(SPR_BARREL)) {
        soundBank.play(SOUND_BARREL_HIT, 0);
    } else if (a.is(SPR_MINE)) {
        soundBank.play(SOUND_MINE, 0);
        flashScreen();
        input::sleepMs(10);
        killEnemies();  // the mine goes too; these kills earn nothing
    } else {
        soundBank.play(SOUND_HIT, 0);
    }
    if (world.life > 0) world.life--;
    world.addScore(-kHurtPoints, kHurtShowTicks);
    if (world.score < 0) world.score = 0;

    // Checking for deathTicks of 0 keeps a later hit while dying from restarting the 500-tick
    // countdown and the burst.
    if (world.life == 0 && world.deathTicks == 0.0f) {
        soundBank.stop(SOUND_START_POWER);
        world.combo = 0;
        world.deathTicks = kDeathTicks;
        burst();
        soundBank.play(SOUND_CONFIRM, 0);
    }
}

// Harmful actors: returns false after a bounce during grace.
bool touchHarmful(Actor& a) {
    // The checks run in order. Grace from a hit ignores all but walls, then touch-kill removes the
    // actor. Power grace lets only walls in grace through, and a wall bounces, hurting too unless
    // grace runs.
    const bool wall = a.is(SPR_WALL);
    if (world.graceTicks && !world.graceFromPower && !wall) return true;

    if (world.touchKillTicks) {
        // Walls and kelp cannot be killed, and nothing bounces meanwhile.
        if (wall || a.is(SPR_STRAND)) return true;
        // The award comes once, on the 15th barrel killed or on a later one while it is still
        // unset.
        if (a.is(SPR_BARREL) && ++world.barrelsKilled >= kCaptainPlanetBarrels &&
            !world.awards[AWARD_CAPTAIN_PLANET]) {
            soundBank.play(SOUND_CAPTAIN_PLANET, 0);
            world.awards[AWARD_CAPTAIN_PLANET] = 1;
            world.grantBonus();
        }
        a.alive = 0;
        world.countKill();
        return true;
    }

    // The grace that follows a power only lets walls bounce the bubble.
    if (world.graceFromPower && !(wall && world.graceTicks)) return true;
    if (wall) {
        bounceOffWall();
        if (world.graceTicks) return false;
    }
    hurt(a);
    return true;
}

// Rewards scale with game.difficulty; the black star costs a flat 1000 and is not counted as
// taken. Whatever the variant, the powerup is removed.
void collectPowerup(Actor& a) {
    const int d = game.difficulty;
    switch (a.variant) {
    case POWERUP_LIFE:
        soundBank.play(SOUND_GOOD, 0);
        world.life++;
        world.addScore(1000 * d);
        world.powerupsTaken++;
        break;
    case POWERUP_PINK:
        soundBank.play(SOUND_GOOD, 0);
        world.size -= 5;
        if (world.size < 30) world.size = 30;
        world.addScore(1000 * d);
        world.powerupsTaken++;
        break;
    case POWERUP_BLACK:
        soundBank.play(SOUND_BLACK_STAR, 0);
        world.size += 5;
        world.addScore(-1000);
        break;
    case POWERUP_BLUE:
        soundBank.stop(SOUND_START_POWER);
        soundBank.play(SOUND_LASER_PICKUP, 0);
        world.touchKillTicks = World::kPowerTicks;
        world.addScore(1000 * d);
        world.powerupsTaken++;
        break;
    case POWERUP_YELLOW: {
        soundBank.play(SOUND_YELLOW_STAR, 0);
        flashScreen();
        const int n = killEnemies();
        // During touch-kill the combo gains one and a half per kill, rounded down: 5 kills add 7.
        if (world.touchKillTicks) world.combo += n + n / 2;
        world.addScore(1000 * d * n);
        world.powerupsTaken++;
        break;
    }
    case POWERUP_LASER:
        soundBank.stop(SOUND_START_POWER);
        soundBank.play(SOUND_LASER_PICKUP, 0);
        world.laserTicks = World::kPowerTicks;
        world.addScore(1000 * d);
        world.powerupsTaken++;
        break;
    case POWERUP_BEER:
        soundBank.play(SOUND_BEER, 0);
        world.beerTicks = World::kPowerTicks;
        world.addScore(10000 * d);
        world.powerupsTaken++;
        break;
    }
    a.alive = 0;
}

// A clean checkpoint pays 10000 times difficulty, and the King award fires only when the perfect
// count reaches exactly 10. passed stops applyTouch from taking the banner twice.
void takeCheckpoint(Actor& banner) {
    const int d = game.difficulty;
    if (!world.hitSinceCheckpoint) {
        soundBank.play(SOUND_CLEAN_CHECKPOINT, 0);
        world.addScore(10000 * d);
        if (++world.perfects == kKingPerfects && !world.awards[AWARD_KING]) {
            soundBank.play(SOUND_KING, 0);
            world.awards[AWARD_KING] = 1;
            world.grantBonus();
        }
    } else {
        soundBank.play(SOUND_GOOD, 0);
        world.addScore(1000 * d);
    }
    if (banner.y < world.bubbleY) world.checkpointsPassed++;
    world.hitSinceCheckpoint = 0;
    banner.passed = 1;
    banner.flyAway();
}
}  // namespace

// Samples a grid every 10 px from 2 px inside the bubble, using strict comparisons; contact 0 and
// dead actors never overlap.
bool overlapsBubble(int slot) {
    const Actor& a = actorPool[slot];
    if (a.contact == 0 || !a.alive) return false;
    const int side = bubbleSide();
    float left, right, top, bottom;  // the open interval a sample must lie in
    if (!a.hasHitBox) {
        left = a.x + 2;
        right = a.x + a.width - 2;
        top = a.y + 2;
        bottom = a.y + a.height - 2;
    } else if (a.dir == 0) {
        left = a.x + a.hitBox[0] + 2;
        right = a.x + a.hitBox[2] - 2;
        top = a.y + a.hitBox[1] + 2;
        bottom = a.y + a.hitBox[3] - 2;
    } else {
        // Facing right, the box is mirrored inside the actor's rectangle.
        left = a.x + a.width - a.hitBox[2] + 2;
        right = a.x + a.width - a.hitBox[0];
        top = a.y + a.height - a.hitBox[3];
        bottom = a.y + a.height - a.hitBox[1];
    }
    // For side 64 the x samples are offsets 2..52 and the y samples 2..62.
    for (int px = static_cast<int>(world.bubbleX + 2); px < side + world.bubbleX - 2; px += 10) {
        if (!(left < px && px < right)) continue;
        for (int py = static_cast<int>(world.bubbleY + 2); py < side + world.bubbleY + 2; py += 10)
            if (top < py && py < bottom) return true;
    }
    return false;
}

// Returns touchHarmful's result for harmful actors and true in every other case, including contact
// 0.
bool applyTouch(int slot) {
    Actor& a = actorPool[slot];
    if (a.contact == 1) return touchHarmful(a);
    if (a.contact == 2) {
        if (a.is(SPR_POWERUP)) {
            // A bubble flashing after a hit cannot collect.
            if (world.graceTicks == 0 || world.graceFromPower) collectPowerup(a);
        } else if (a.is(SPR_CHECKPOINT) && !a.passed) {
            takeCheckpoint(a);
        }
    }
    return true;
}

int killEnemies() {
    int killed = 0;
    // Only slots below activeCount are walked; the yellow powerup scales its reward by the count
    // returned.
    for (int k = 0; k < actorPool.activeCount; k++) {
        Actor& a = actorPool[k];
        if (!a.alive || a.is(SPR_BUBBLE) || a.is(SPR_STRAND) || a.is(SPR_WALL) ||
            a.is(SPR_CHECKPOINT) || a.is(SPR_POWERUP) || a.is(SPR_TEEN))
            continue;
        a.alive = 0;
        killed++;
    }
    return killed;
}
