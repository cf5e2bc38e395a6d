#include "platform/TickWait.h"

#include <emscripten.h>

#include "Page.h"

// The timer counts ticks only while the game sleeps, in the page's refresh
// of the display (Page.cpp): the game wakes with each refresh, and a frame
// shows the ticks due by then.
void platform::sleepWhileEquals(std::atomic<int>& word, int expected, int timeoutMs) {
    const double end = emscripten_get_now() + timeoutMs;
    do {
        web::waitForRefresh(timeoutMs);
    } while (word.load() == expected && emscripten_get_now() < end);
}

// There is no other thread to wake: the timer runs on the game's own.
void platform::wakeOne(std::atomic<int>&) {}
