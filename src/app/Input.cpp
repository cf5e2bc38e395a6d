#include "app/Input.h"

#include <allegro.h>

#include "app/FrameTimer.h"

namespace input {
namespace {
std::function<void()> script;
// A sleep for a tick ends at least this soon, timer or not.
constexpr int kLongestSleepMs = 10;
}  // namespace

void setScript(std::function<void()> s) { script = std::move(s); }

void poll() {
    if (script)
        script();
    else
        rest(1);
}

void waitTick() {
    while (pendingTicks.load() == 0) {
        if (script)
            script();
        else
            FrameTimer::sleepUntilTick(kLongestSleepMs);
    }
}

void waitRelease(KeyBindings::Action action) {
    while (keyBindings.held(action)) poll();
}

void waitPress(KeyBindings::Action action) {
    while (!keyBindings.held(action)) poll();
}

void waitFreshPress(KeyBindings::Action action) {
    waitRelease(action);
    waitPress(action);
    waitRelease(action);
}

void waitPressOrRelease(KeyBindings::Action action) {
    if (!keyBindings.held(action)) waitPress(action);
    waitRelease(action);
}

void sleepMs(int ms) {
    if (script)
        script();
    else
        rest(ms);
}

}  // namespace input
