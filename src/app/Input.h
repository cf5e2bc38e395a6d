#pragma once

#include <functional>

#include "app/KeyBindings.h"

// Every blocking wait of the game goes through here. The game polls Allegro's
// key[] array; a test installs a script that changes key[] (or counts polls)
// so that a wait ends instead of hanging.
//
// Alt+Enter switches between the window and full screen at any moment: the
// keyboard handler notes the press, and the next poll or wait for a tick
// (every screen loop and every wait makes one) makes the switch.
namespace input {

// Called once per poll inside every wait. Without a script it sleeps 1 ms so
// a waiting screen does not spin a core; Allegro fills key[] meanwhile.
void poll();

// Waits until the timer has counted `count` ticks (pendingTicks), asleep
// until the timer wakes it, so a screen loop with nothing to do does not
// spin a core. A test's script runs at every look instead, until a tick is
// pending: it plays the timer (adds ticks) and the player.
void waitTicks(int count);

// Replaces the poll with a script (tests); an empty function restores the default.
void setScript(std::function<void()> script);

// The waits for an action's key (KeyBindings).
void waitRelease(KeyBindings::Action action);
void waitPress(KeyBindings::Action action);
// If the key is down, wait until it is released; then wait for a full press and release.
void waitFreshPress(KeyBindings::Action action);
// Like waitFreshPress, but a key already down only needs releasing.
void waitPressOrRelease(KeyBindings::Action action);
// The same, running `meanwhile` once every `everyPolls` polls of the wait.
void waitPressOrRelease(KeyBindings::Action action, const std::function<void()>& meanwhile, int everyPolls);
// A plain pause (rest); scripted runs skip it.
void sleepMs(int ms);

// Has Allegro's keyboard handler watch for Alt+Enter (after install_keyboard).
void watchKeyboard();
// The ENTER down is the one of Alt+Enter: Alt is held, or was as it went down.
bool altEnterHeld();
// Makes the switch Alt+Enter asked for, if it did.
void switchScreenIfAsked();

}  // namespace input
