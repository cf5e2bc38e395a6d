#include "Director.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "app/FrameTimer.h"
#include "app/Input.h"

Director::~Director() {
    if (thread.joinable()) thread.join();
}

void Director::start(std::function<void()> game) {
    input::setScript([this] { stopAtPoll(); });
    gameRuns = true;
    thread = std::thread([this, game = std::move(game)] {
        game();
        std::lock_guard<std::mutex> lock(mutex);
        gameEnded = true;
        gameRuns = false;
        turn.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    turn.wait(lock, [this] { return !gameRuns; });
    if (gameEnded) fail("the game ended before its first poll");
}

void Director::stopAtPoll() {
    std::unique_lock<std::mutex> lock(mutex);
    gameRuns = false;
    turn.notify_all();
    turn.wait(lock, [this] { return gameRuns; });
}

void Director::resume() {
    if (gameEnded) fail("the game has already ended");
    pendingTicks.store(ticksPerPoll);
    std::unique_lock<std::mutex> lock(mutex);
    gameRuns = true;
    turn.notify_all();
    turn.wait(lock, [this] { return !gameRuns; });
    pollCount++;
}

void Director::polls(int n) {
    for (int i = 0; i < n && !gameEnded; i++) resume();
}

void Director::until(const std::function<bool()>& condition, int limit, const std::string& what) {
    for (int i = 0; !condition(); i++) {
        if (i == limit || gameEnded) fail("gave up waiting for " + what);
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
    for (int i = 0; !gameEnded; i++) {
        if (i == limit) fail("the game did not end");
        resume();
    }
    thread.join();
    input::setScript({});
}

void Director::fail(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "wobbin_screens: %s\n", why.c_str());
    std::_Exit(1);
}
