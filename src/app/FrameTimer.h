#pragma once

#include <atomic>

// Logic ticks counted by the timer and not yet run by a screen loop. The
// timer thread only increments it; screen loops decrement and reset it.
extern std::atomic<int> pendingTicks;

// The fixed-rate tick source: installs a handler that adds 1 to pendingTicks
// `rate` times a second. The handler stays installed until allegro_exit.
class FrameTimer {
public:
    // The game's logic runs at this rate.
    static constexpr int kTicksPerSecond = 330;

    explicit FrameTimer(int rate);
    int ticksPerSecond;

    // The timer speed Allegro is given for a rate, in its 1193181 Hz units.
    static int timerSpeed(int rate) { return 1193181 / rate; }
    // Sleeps until at least `count` ticks are pending (returns at once if
    // they are), or at most timeoutMs. The timer wakes the sleeper only when
    // the count is reached, so a loop that wants a frame's ticks together is
    // woken once a frame, not once a tick.
    static void sleepUntilTicks(int count, int timeoutMs);
};
