#pragma once

#include <functional>

// Every blocking wait of the game goes through here. The game polls Allegro's
// key[] array; a test installs a script that changes key[] (or counts polls)
// so that a wait ends instead of hanging.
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

void waitRelease(int scancode);
void waitPress(int scancode);
// If the key is down, wait until it is released; then wait for a full press and release.
void waitFreshPress(int scancode);
// Like waitFreshPress, but a key already down only needs releasing.
void waitPressOrRelease(int scancode);
// The same, running `meanwhile` once every `everyPolls` polls of the wait.
void waitPressOrRelease(int scancode, const std::function<void()>& meanwhile, int everyPolls);
// A plain pause (rest); scripted runs skip it.
void sleepMs(int ms);

}  // namespace input
