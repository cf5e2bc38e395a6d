#pragma once

#include <functional>
#include <string>

#include "Turns.h"

// Runs the game on a strand of its own (Turns) that stops at every poll of
// its input (input::poll, which input::waitTick calls too), and hands each
// stop to the caller, who sets keys and ticks, looks at the screen and lets
// it go on. Only one of the two runs at a time, so the game's globals need
// no locks.
class Director {
public:
    // Starts the game's code (for example the front end) on its strand and
    // waits for its first poll.
    void start(std::function<void()> game);
    // Lets the game run on for n polls. Each poll is given `ticksPerPoll`
    // logic ticks (pendingTicks), as a display would between two frames.
    void polls(int n);
    // Polls until the condition holds; fails after `limit` polls.
    void until(const std::function<bool()>& condition, int limit, const std::string& what);
    // A key held for one poll, then let go, then `after` polls more: enough
    // for a menu's input delay to run out.
    void tap(int scancode, int after = 100);
    // Polls until the game's code returns; fails after `limit` polls.
    void finish(int limit);
    // Says what went wrong and ends the process: a game that is waiting
    // cannot be stopped any other way.
    [[noreturn]] static void fail(const std::string& why);

    int ticksPerPoll = 1;
    long pollCount = 0;

private:
    // The caller's side of a poll: give the game a turn and wait until it
    // stops again.
    void resume();

    Turns turns;
};
