#include "app/Input.h"

#include <allegro.h>

#include "app/FrameTimer.h"

namespace input {
namespace {
std::function<void()> script;
// A sleep for ticks ends at least this soon, timer or not.
constexpr int kLongestSleepMs = 50;
}  // namespace

void setScript(std::function<void()> s) { script = std::move(s); }

void poll() {
    if (script)
        script();
    else
        rest(1);
}

void waitTicks(int count) {
    if (script) {
        while (pendingTicks.load() == 0) script();
        return;
    }
    while (pendingTicks.load() < count) FrameTimer::sleepUntilTicks(count, kLongestSleepMs);
}

void waitRelease(int scancode) {
    while (key[scancode]) poll();
}

void waitPress(int scancode) {
    while (!key[scancode]) poll();
}

void waitFreshPress(int scancode) {
    waitRelease(scancode);
    waitPress(scancode);
    waitRelease(scancode);
}

void waitPressOrRelease(int scancode) {
    waitPressOrRelease(scancode, [] {}, 1);
}

void waitPressOrRelease(int scancode, const std::function<void()>& meanwhile, int everyPolls) {
    int polls = 0;
    auto step = [&] {
        poll();
        if (++polls % everyPolls == 0) meanwhile();
    };
    while (!key[scancode]) step();
    while (key[scancode]) step();
}

void sleepMs(int ms) {
    if (script)
        script();
    else
        rest(ms);
}

}  // namespace input
