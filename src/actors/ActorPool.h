#pragma once

#include "actors/Actor.h"

// The 150 preallocated actor records. A game uses slots 0..activeCount-1;
// slots 0..3 hold the opening teens, slot 8 the checkpoint banner, and every
// spawner searches from slot 9 upward.
class ActorPool {
public:
    static constexpr int kSlots = 150;
    static constexpr int kCheckpointSlot = 8;
    static constexpr int kFirstGeneralSlot = 9;
    static constexpr int kNone = -1;

    Actor* actor[kSlots] = {};
    int activeCount = 0;  // 150, or 50 in low detail

    // Start-up: allocates every record, each reset.
    void create();
    // Process exit: frees the records (safe to call twice).
    void release();
    // Every record as start-up made it. A reset keeps a dead record's old
    // place, and a dead record in slots 0..13 off the screen rolls for a
    // Teen every tick; a game starts from empty records, so its course
    // depends on its seed and input alone, not on the games before it.
    void clear();

    Actor& operator[](int slot) { return *actor[slot]; }

    // First general slot in use by this game that holds no live actor, or kNone.
    int findFree() const;
    // First general slot whose occupant may be overwritten: dead, far below
    // the screen or off either side; never a wall block. kNone if there is none.
    int findReusable() const;
    // The intro fish's slot: the first dead one counted from slot 0, or kNone.
    int findIntroSlot() const;

    // One tick of every actor of this game, in slot order.
    void update();
};

extern ActorPool actorPool;
