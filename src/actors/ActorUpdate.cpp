// The per-tick actor update pass: touch, leaving, recycling, lifetimes,
// passing, emission, animation, the intro fish's script and motion.
#include <allegro.h>

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/Spawners.h"
#include "actors/Touch.h"
#include "app/Game.h"
#include "play/GameState.h"
#include "play/TickInput.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kTeenSlots = 14;  // slots 0..13 may turn into a teen when freed
constexpr float kFarBelow = 975.0f;
constexpr int kWallColumn = 1250;  // ten blocks of 125

// Somewhere up by a wall, a teen may bring a prop along.
void maybeSpawnTeen(int slot) {
    const int t = randomRange(0, (game.teensOnScreen * 5 + 3750) * 4);
    if (!(t < 20 && game.teensOnScreen <= 14 && game.teenCooldown == 0)) return;
    spawnTeen(slot);
    game.teenCooldown = 15;
    const int q = randomRange(0, 10);
    if (q >= 4) return;
    const int k = actorPool.findFree();
    if (k == ActorPool::kNone) return;
    const int y = static_cast<int>(game.cameraY - (randomRange(0, 20) + 80));
    if (q <= 2)
        spawnEdgeProp(k, randomRange(5, 30), y, kRandom, 0);
    else
        spawnEdgeProp(k, 800 - randomRange(50, 80), y, kRandom, 0);
}

void recycleWall(Actor& a) {
    a.frame = 0;
    a.speed = 0;
    a.y -= kWallColumn;
    const int v = randomRange(0, 1000);
    a.variant = v <= 327 ? 0 : v <= 750 ? 1 : v <= 974 ? 2 : 3;
}

void emit(const Actor& a) {
    int x, y;
    switch (a.emitMode) {
    case 3:
        y = a.y - randomRange(0, 5);
        x = a.x + randomRange(0, a.width);
        break;
    case 2:
        y = a.y + randomRange(a.height, a.height + 5);
        x = a.x + randomRange(0, a.width);
        break;
    case 0:
        y = a.y + randomRange(0, a.height);
        x = a.x + a.width + randomRange(15, 30);
        break;
    default:
        y = a.y + randomRange(0, a.height);
        x = a.x - randomRange(15, 30);
        break;
    }
    emitBubble(x, y, a.emitMode, a.emitPeriodMin, a.emitPeriodMax, a.emitScript, a.emitLifeMin,
               a.emitLifeMax);
}

// The game waits for the start key.
void readyToStart() {
    game.state = STATE_READY;
    soundBank.play(SOUND_READY, 0);
}

// The intro fish swims in, holds still while it lets the bubble go, and
// swims off to the left.
void runIntroScript(Actor& a) {
    if (a.x > 585) {
        a.speed = 1;
        a.lastFrame = 2;
    } else {
        a.scriptTicks++;
    }
    if (a.scriptTicks >= 500 && a.scriptTicks <= 1000) {
        a.speed = 0;
        a.frame = 6;  // the pose
        a.lastFrame = 0;
        a.emitChance = 0;
    }
    if (a.scriptTicks == 801) {
        soundBank.play(SOUND_RELEASE, 0);
        world.bubbleVisible = 1.0f;
        a.emitChance = 11;  // a puff as it lets go, for the next roll only
    }
    if (a.scriptTicks > 1000) {
        if (a.scriptTicks == 1001) {
            a.frame = 0;
            a.speed = 1;
            a.lastFrame = 2;
        }
        if (a.x == 150) {
            // The intro is over: the fish swims on as an ordinary fish (so
            // the chime sounds once), and a game the player has already
            // started goes on rather than stopping to wait for ENTER again.
            a.motion = 1;
            if (game.state != STATE_PLAYING) readyToStart();
        }
    }
    // Button 0 skips the intro. It also rises faster, so a game already under
    // way must not go back to the ready state (the chime, the start sound
    // again, the bubble held for a few ticks): there the fish goes on with
    // its script, as it does at x = 150.
    if (game.tickInput.has(TickInput::BUTTON) && game.state != STATE_PLAYING) {
        game.startDelay = 75;
        a.motion = 1;
        world.bubbleVisible = 1.0f;
        readyToStart();
    }
}

void move(Actor& a) {
    switch (a.dir) {
    case 0: a.x -= a.speed; break;
    case 1: a.x += a.speed; break;
    case 2: a.y += a.speed; break;
    default: a.y -= a.speed; break;
    }
}
}  // namespace

void ActorPool::update() {
    const bool contactAllowed = world.deathTicks == 0.0f && game.surfaceTicks == 0;
    for (int i = 0; i < activeCount; i++) {
        Actor& a = *actor[i];
        if (!a.alive) a.visible = 0;

        if (contactAllowed && overlapsBubble(i) && !applyTouch(i)) continue;

        const bool wall = a.is(SPR_WALL);
        if (!wall && (static_cast<int>(a.y - game.cameraY) > kFarBelow || a.x < -a.width || a.x > 800)) {
            a.alive = 0;
            a.visible = 0;
            if (i < kTeenSlots && game.state == STATE_PLAYING && game.cameraY > 0) maybeSpawnTeen(i);
        }
        if (wall && a.y - game.cameraY > kFarBelow) recycleWall(a);

        if (a.lifeTicks != 0 && --a.lifeTicks == 0) {
            a.reset();
            continue;
        }

        // Actors off the screen wait: they neither move, animate nor emit.
        const float screenY = a.y - game.cameraY;
        if (!a.alive || !(-a.height < screenY && screenY < 600)) continue;

        if (a.y > world.bubbleY && !a.passed) {
            if (a.contact == 1) {
                world.score += 10 * game.difficulty;
            } else if (a.contact == 2 && a.speed == 0) {
                // An untaken banner the bubble rose past still counts.
                a.flyAway();
                world.checkpointsPassed++;
            }
            a.passed = 1;
        }

        if (a.emitChance != 0 && !game.lowDetail && randomRange(0, 1000) < a.emitChance) emit(a);

        if (a.lastFrame != 0 && ++a.animTick >= a.animPeriod) {
            a.animTick = 0;
            if (++a.frame > a.lastFrame) a.frame = 0;
        }

        if (a.motion == 2) runIntroScript(a);

        const bool teenWaits =
            a.is(SPR_TEEN) && (game.state != STATE_PLAYING || world.deathTicks != 0.0f);
        if (a.speed != 0 && !teenWaits && ++a.moveTick >= a.movePeriod) {
            a.moveTick = 0;
            move(a);
        }
    }

    // Counted by the tick, not by the frame drawing: the Teen roll above reads
    // it, and a game's course must not depend on how many frames were drawn.
    game.teensOnScreen = 0;
    for (int i = 0; i < activeCount; i++)
        if (actor[i]->is(SPR_TEEN) && actor[i]->inView(game.cameraY)) game.teensOnScreen++;
}
