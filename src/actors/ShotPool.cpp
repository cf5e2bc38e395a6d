/*
 * The shared laser-shot pool; create must run before findIdle or indexing, since both dereference
 * every slot.
 */
#include "actors/ShotPool.h"

ShotPool shotPool;

void ShotPool::create() {
    for (Shot*& s : shot) s = new Shot;
}

void ShotPool::release() {
    for (Shot*& s : shot) {
        delete s;
        s = nullptr;
    }
}

Shot* ShotPool::findIdle() {
    for (Shot* s : shot)
        if (!s->alive) return s;
    return nullptr;
}
