#pragma once

#include "actors/Shot.h"

// The 20 preallocated laser shots.
class ShotPool {
public:
    static constexpr int kSlots = 20;

    Shot* shot[kSlots] = {};

    // Start-up: allocates every record with all fields 0.
    void create();
    // Shutdown: frees the records (safe to call twice).
    void release();

    Shot& operator[](int slot) { return *shot[slot]; }

    // The first shot not in flight, or nullptr when all 20 are.
    Shot* findIdle();
};

extern ShotPool shotPool;
