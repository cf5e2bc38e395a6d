#include "platform/TickWait.h"

#include <windows.h>

static_assert(sizeof(std::atomic<int>) == sizeof(int), "the counter is waited on as a plain int");

// WaitOnAddress compares the word with the expected value before it sleeps.
void platform::sleepWhileEquals(std::atomic<int>& word, int expected, int timeoutMs) {
    WaitOnAddress(&word, &expected, sizeof(int), static_cast<DWORD>(timeoutMs));
}

void platform::wakeOne(std::atomic<int>& word) { WakeByAddressSingle(&word); }
