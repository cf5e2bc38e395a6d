#pragma once

#include <atomic>

// Waiting on a counter another thread changes: the game's loop sleeps on the
// tick counter until the timer thread counts a tick and wakes it.
namespace platform {

// Sleeps while the word holds `expected`, at most timeoutMs. A change made
// just before the sleep begins is never missed.
void sleepWhileEquals(std::atomic<int>& word, int expected, int timeoutMs);
// Wakes a thread sleeping on the word; safe on the timer's thread.
void wakeOne(std::atomic<int>& word);

}  // namespace platform
