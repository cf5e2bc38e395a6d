#pragma once

#include <allegro.h>

// The animation of the win screen: a turning sprite over six rows of rolling
// waves, then the results. Its counters advance once per logic tick, so it
// runs at the same speed on every machine.
class VictoryScene {
public:
    static constexpr int kResultsTick = 1600;  // the results appear and stay

    int elapsed = 0;      // 0..1600, held at 1600
    int wavePhase = 0;    // 0..255, the waves' swell
    int stepCounter = 0;  // counts 1..7 and starts over
    int driftA = 0;       // 0..50, sideways drift of the lower rows
    int driftB = 0;       // 0..50, sideways drift of the upper rows
    int turnAngle = 0;    // 0..255, the turning sprite

    // One logic tick; plays the two late sounds at 1000 and 1400 ticks.
    void tick();
    // One frame of the scene into the bitmap (800x600).
    void draw(BITMAP* dest) const;
};
