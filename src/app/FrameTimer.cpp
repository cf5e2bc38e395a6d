#include "app/FrameTimer.h"

#include <allegro.h>

#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

std::atomic<int> pendingTicks{0};

static_assert(std::atomic<int>::is_always_lock_free, "the timer handler must not take a lock");
static_assert(sizeof(std::atomic<int>) == sizeof(int), "the counter is waited on as a plain int");

namespace {
// The kernel's wait on a word: a sleeper wakes when the timer counts a tick,
// and a tick counted just before it lies down is never missed, since the
// kernel looks at the word again before it sleeps.
int* counterWord() { return reinterpret_cast<int*>(&pendingTicks); }

// The pending ticks the sleeper waits for. It is set before the sleeper
// looks at the counter, and the timer counts before it looks here, so one
// of the two always sees the other: a wake is never missed.
std::atomic<int> wakeAt{1};

// Runs on Allegro's timer thread: it counts the tick and wakes the game if
// it sleeps and this was the tick it waits for.
void countTick() {
    if (pendingTicks.fetch_add(1) + 1 >= wakeAt.load())
        syscall(SYS_futex, counterWord(), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
END_OF_STATIC_FUNCTION(countTick)
}  // namespace

void FrameTimer::sleepUntilTicks(int count, int timeoutMs) {
    wakeAt.store(count);
    const int now = pendingTicks.load();
    if (now < count) {
        const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
        syscall(SYS_futex, counterWord(), FUTEX_WAIT_PRIVATE, now, &timeout, nullptr, 0);
    }
    wakeAt.store(1);
}

FrameTimer::FrameTimer(int rate) : ticksPerSecond(rate) {
    LOCK_VARIABLE(pendingTicks);
    LOCK_VARIABLE(wakeAt);
    LOCK_FUNCTION(countTick);
    install_int_ex(countTick, timerSpeed(rate));
}
