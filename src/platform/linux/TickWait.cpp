#include "platform/TickWait.h"

#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

static_assert(sizeof(std::atomic<int>) == sizeof(int), "the counter is waited on as a plain int");

namespace {
// The kernel's wait on a word looks at the word again before it sleeps.
int* wordOf(std::atomic<int>& word) { return reinterpret_cast<int*>(&word); }
}  // namespace

void platform::sleepWhileEquals(std::atomic<int>& word, int expected, int timeoutMs) {
    const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    syscall(SYS_futex, wordOf(word), FUTEX_WAIT_PRIVATE, expected, &timeout, nullptr, 0);
}

void platform::wakeOne(std::atomic<int>& word) {
    syscall(SYS_futex, wordOf(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
