#include "app/Input.h"

#include <allegro.h>

#include <atomic>

#include "app/FrameTimer.h"
#include "app/Game.h"

namespace input {
namespace {
std::function<void()> script;
// A sleep for ticks ends at least this soon, timer or not.
constexpr int kLongestSleepMs = 50;

// Set by the keyboard handler's thread, read by the game's.
std::atomic<bool> enterOfAltEnter{false};
std::atomic<bool> switchAsked{false};

bool altDown() { return key[KEY_ALT] || key[KEY_ALTGR]; }

// Every press and release, from the keyboard handler. Only a fresh press
// asks: the key repeat of a held ENTER does not switch again.
void watchEnter(int code) {
    if ((code & 0x7f) != KEY_ENTER) return;
    if (code & 0x80) {
        enterOfAltEnter = false;
    } else if (!enterOfAltEnter && altDown()) {
        enterOfAltEnter = true;
        switchAsked = true;
    }
}

// The keystroke of Alt+Enter stays out of the key buffer, so the name
// entry does not take it as ENTER either.
int keepOutOfBuffer(int character, int* scancode) {
    if (*scancode != KEY_ENTER || !enterOfAltEnter) return character;
    *scancode = 0;
    return 0;
}
}  // namespace

void setScript(std::function<void()> s) { script = std::move(s); }

void poll() {
    switchScreenIfAsked();
    if (script)
        script();
    else
        rest(1);
}

void waitTicks(int count) {
    if (script) {
        while (pendingTicks.load() == 0) {
            switchScreenIfAsked();
            script();
        }
        return;
    }
    while (pendingTicks.load() < count) {
        switchScreenIfAsked();
        FrameTimer::sleepUntilTicks(count, kLongestSleepMs);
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
    waitPressOrRelease(action, [] {}, 1);
}

void waitPressOrRelease(KeyBindings::Action action, const std::function<void()>& meanwhile, int everyPolls) {
    int polls = 0;
    auto step = [&] {
        poll();
        if (++polls % everyPolls == 0) meanwhile();
    };
    while (!keyBindings.held(action)) step();
    while (keyBindings.held(action)) step();
}

void sleepMs(int ms) {
    if (script)
        script();
    else
        rest(ms);
}

void watchKeyboard() {
    keyboard_lowlevel_callback = watchEnter;
    keyboard_ucallback = keepOutOfBuffer;
}

bool altEnterHeld() { return key[KEY_ENTER] && (enterOfAltEnter || altDown()); }

void switchScreenIfAsked() {
    if (switchAsked.exchange(false)) game.toggleFullScreen();
}

}  // namespace input
