/*
 * Steps the game one input poll at a time: start installs an input script that makes every poll
 * hand the turn back, and each resume grants ticksPerPoll ticks and one turn. The other methods
 * loop over resume.
 */
#include "Director.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "app/FrameTimer.h"
#include "app/Input.h"

void Director::start(std::function<void()> game) {
    input::setScript([this] { turns.toDirector(); });
    turns.start(std::move(game));
    if (turns.ended()) fail("the game ended before its first poll");
}

void Director::resume() {
    if (turns.ended()) fail("the game has already ended");
    pendingTicks.store(ticksPerPoll);
    turns.toGame();
    pollCount++;
}

void Director::polls(int n) {
    for (int i = 0; i < n && !turns.ended(); i++) resume();
}

void Director::until(const std::function<bool()>& condition, int limit, const std::string& what) {
    for (int i = 0; !condition(); i++) {
        // The condition is checked before each turn, so at most `limit` turns are given.
        if (i == limit || turns.ended()) fail("gave up waiting for " + what);
        resume();
    }
}

void Director::tap(int scancode, int after) {
    key[scancode] = 1;
    polls(1);
    key[scancode] = 0;
    polls(after);
}

void Director::finish(int limit) {
    for (int i = 0; !turns.ended(); i++) {
        if (i == limit) fail("the game did not end");
        resume();
    }
    turns.join();
    input::setScript({});
}

void Director::fail(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "wobbin_screens: %s\n", why.c_str());
    // _Exit runs no destructors, so no join waits on a game thread that is still blocked.
    std::_Exit(1);
}
