/*
 * Hashes the play state into one 64-bit value through an FNV-1a accumulator, always in the same
 * order: the World's fields, the Game's rule fields, the first activeCount actor slots, then every
 * laser shot's alive flag and, for shots in flight, their position. Floats go in by their bit
 * pattern, and sprites go in as sprite-table indices, so no pointer value reaches the hash.
 * Reordering or adding a field changes every digest, so digests stored earlier would no longer
 * match.
 */
#include "play/WorldDigest.h"

#include <cstring>

#include "actors/ActorPool.h"
#include "actors/ShotPool.h"
#include "app/Display.h"
#include "app/Game.h"
#include "play/Fnv1a.h"
#include "play/World.h"

namespace {
// Whole numbers, and floats by their bits.
class Digest : public Fnv1a {
public:
    using Fnv1a::add;
    // memcpy copies the float's bits without breaking aliasing rules; 0.0f and -0.0f compare equal
    // but hash differently.
    void add(float value) {
        std::int32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
};

// An actor's kind by its sprite: the handle's number, -1 for none.
int kindOf(const BITMAP* sprite) {
    // A sprite missing from the display's table gives SPRITE_COUNT, one value shared by all such
    // sprites.
    if (!sprite) return -1;
    for (int k = 0; k < SPRITE_COUNT; k++)
        if (display.spriteHandle[k] == sprite) return k;
    return SPRITE_COUNT;
}

void addWorld(Digest& d, const World& w) {
    // The order of these lists is part of the hash; swapping two entries changes the digest.
    for (int v : {w.life, w.graceTicks, w.size, w.blinkPhase, w.pulsePhase, w.touchKillTicks,
                  w.combo, w.checkpointsPassed, w.perfects, w.powerupsTaken, w.barrelsKilled,
                  w.bigTicks, w.graceFromPower, w.beerTicks, w.laserCooldown, w.laserSide,
                  w.laserTicks, w.score, w.hitSinceCheckpoint})
        d.add(v);
    for (int award : w.awards) d.add(award);
    for (float v : {w.bubbleX, w.bubbleVelX, w.bubbleY, w.checkpointDistance, w.spawnDistance,
                    w.deathTicks, w.bubbleVisible})
        d.add(v);
}

void addGame(Digest& d, const Game& g) {
    for (int v : {g.state, g.difficulty, g.lowDetail, g.levelLength, g.surfaceTicks,
                  g.teensOnScreen, g.teenCooldown, g.checkpointsTotal, g.startDelay, g.beerActive})
        d.add(v);
    d.add(g.cameraY);
    d.add(g.baseSpeed);
}

void addActor(Digest& d, const Actor& a) {
    for (int v : {a.x, a.y, a.dir, a.moveTick, a.movePeriod, a.scriptTicks, a.scale, a.frame,
                  a.animTick, a.animPeriod, a.lastFrame, a.width, a.height, a.motion, a.contact,
                  a.baseWidth, a.baseHeight, a.passed, a.lifeTicks, a.alive, a.visible, a.variant,
                  a.emitChance, a.emitMode, a.emitScript, a.emitLifeMin, a.emitLifeMax,
                  a.hasHitBox, a.speed, a.emitPeriodMin, a.emitPeriodMax, kindOf(a.sprite)})
        d.add(v);
    for (int v : a.hitBox) d.add(v);
}
}  // namespace

std::uint64_t worldDigest() {
    Digest d;
    addWorld(d, world);
    addGame(d, game);
    d.add(actorPool.activeCount);
    // Only the slots in use are hashed: 50 under low detail, as World::reset sets it.
    for (int k = 0; k < actorPool.activeCount; k++) addActor(d, actorPool[k]);
    // A shot that is not in flight keeps where it last was; only its slot's
    // being free matters.
    for (const Shot* shot : shotPool.shot) {
        d.add(shot->alive);
        if (shot->alive) {
            d.add(shot->x);
            d.add(shot->y);
        }
    }
    return d.value();
}
