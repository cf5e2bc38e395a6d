#include "app/FrameTimer.h"

#include <allegro.h>

#include "platform/TickWait.h"

std::atomic<int> pendingTicks{0};

static_assert(std::atomic<int>::is_always_lock_free, "the timer handler must not take a lock");

namespace {
// Runs on Allegro's timer thread: it counts the tick and wakes the game if
// it sleeps.
void countTick() {
    pendingTicks.fetch_add(1, std::memory_order_relaxed);
    platform::wakeOne(pendingTicks);
}
END_OF_STATIC_FUNCTION(countTick)
}  // namespace

// A tick counted just before the game lies down is never missed: the sleep
// only begins while the counter still reads 0.
void FrameTimer::sleepUntilTick(int timeoutMs) {
    if (pendingTicks.load() != 0) return;
    platform::sleepWhileEquals(pendingTicks, 0, timeoutMs);
}

FrameTimer::FrameTimer(int rate) : ticksPerSecond(rate) {
    LOCK_VARIABLE(pendingTicks);
    LOCK_FUNCTION(countTick);
    install_int_ex(countTick, timerSpeed(rate));
}
