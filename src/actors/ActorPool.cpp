/*
 * Holds the one pool the game shares. Start-up allocates the records and exit frees them. The
 * searches scan only slots below activeCount, so low detail never hands out higher slots.
 */
#include "actors/ActorPool.h"

#include "app/Display.h"
#include "app/Game.h"

ActorPool actorPool;

void ActorPool::create() {
    for (Actor*& a : actor) {
        a = new Actor;
        a->reset();
    }
}

void ActorPool::release() {
    for (Actor*& a : actor) {
        delete a;
        a = nullptr;
    }
}

void ActorPool::clear() {
    // Unlike reset, this also drops the old position. It needs create first, since every record is
    // dereferenced.
    for (Actor* a : actor) *a = Actor{};
}

int ActorPool::findFree() const {
    for (int k = kFirstGeneralSlot; k < activeCount; k++)
        if (!actor[k]->alive) return k;
    return kNone;
}

int ActorPool::findReusable() const {
    const BITMAP* wall = display.spriteHandle[SPR_WALL];
    for (int k = kFirstGeneralSlot; k < activeCount; k++) {
        const Actor& a = *actor[k];
        if (a.sprite == wall) continue;
        // An occupant more than 975 pixels below the camera top, or wholly off either side, may be
        // overwritten.
        if (!a.alive || a.y - game.cameraY > 975.0 || a.x < -a.width || a.x > 800) return k;
    }
    return kNone;
}

int ActorPool::findIntroSlot() const {
    for (int k = 0; k < activeCount; k++)
        if (!actor[k]->alive) return k;
    return kNone;
}
