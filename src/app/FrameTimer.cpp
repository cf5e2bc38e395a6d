#include "app/FrameTimer.h"

#include <allegro.h>

std::atomic<int> pendingTicks{0};

static_assert(std::atomic<int>::is_always_lock_free, "the timer handler must not take a lock");

namespace {
// Runs on Allegro's timer thread: it touches nothing but the counter.
void countTick() { pendingTicks.fetch_add(1, std::memory_order_relaxed); }
END_OF_STATIC_FUNCTION(countTick)
}  // namespace

FrameTimer::FrameTimer(int rate) : ticksPerSecond(rate) {
    LOCK_VARIABLE(pendingTicks);
    LOCK_FUNCTION(countTick);
    install_int_ex(countTick, timerSpeed(rate));
}
