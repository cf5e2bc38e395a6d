#include "app/FrameTimer.h"

#include <allegro.h>

#include "platform/TickWait.h"

std::atomic<int> pendingTicks{0};

static_assert(std::atomic<int>::is_always_lock_free, "the timer handler must not take a lock");

namespace {
// The pending ticks the sleeper waits for. It is set before the sleeper
// looks at the counter, and the timer counts before it looks here, so one
// of the two always sees the other: a wake is never missed.
std::atomic<int> wakeAt{1};

// Runs on Allegro's timer thread: it counts the tick and wakes the game if
// it sleeps and this was the tick it waits for.
void countTick() {
    if (pendingTicks.fetch_add(1) + 1 >= wakeAt.load()) platform::wakeOne(pendingTicks);
}
END_OF_STATIC_FUNCTION(countTick)
}  // namespace

// A tick counted just before the game lies down is never missed either: the
// sleep only begins while the counter still reads what it was seen to read.
void FrameTimer::sleepUntilTicks(int count, int timeoutMs) {
    wakeAt.store(count);
    const int now = pendingTicks.load();
    if (now < count) platform::sleepWhileEquals(pendingTicks, now, timeoutMs);
    wakeAt.store(1);
}

FrameTimer::FrameTimer(int rate) : ticksPerSecond(rate) {
    LOCK_VARIABLE(pendingTicks);
    LOCK_VARIABLE(wakeAt);
    LOCK_FUNCTION(countTick);
    install_int_ex(countTick, timerSpeed(rate));
}
