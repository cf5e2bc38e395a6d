/*
 * Implements Turns with a second thread. gameRuns says whose turn it is; it is guarded by mutex
 * and signalled through turn. Each side flips it, then waits for the other side to flip it back.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Turns.h"

struct Turns::Strand {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable turn;
    bool gameRuns = false;
    bool gameEnded = false;

    // Hands the turn over (runs = who runs next) and waits to get it back.
    void handOver(bool runs) {
        std::unique_lock<std::mutex> lock(mutex);
        gameRuns = runs;
        turn.notify_all();
        // The second clause covers toGame after the game has ended: gameRuns was just set to true
        // and no thread remains to clear it.
        turn.wait(lock, [&] { return gameRuns != runs || (runs && gameEnded); });
    }
};

Turns::Turns() : strand(new Strand) {}

Turns::~Turns() { join(); }

void Turns::start(std::function<void()> game) {
    Strand& s = *strand;
    // It is set before the thread exists, so the wait below lasts until the game's first handover
    // or its end.
    s.gameRuns = true;
    s.thread = std::thread([&s, game = std::move(game)] {
        game();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.gameEnded = true;
        s.gameRuns = false;
        s.turn.notify_all();
    });
    std::unique_lock<std::mutex> lock(s.mutex);
    s.turn.wait(lock, [&s] { return !s.gameRuns; });
}

void Turns::toGame() { strand->handOver(true); }

void Turns::toDirector() { strand->handOver(false); }

bool Turns::ended() const { return strand->gameEnded; }

void Turns::join() {
    if (strand->thread.joinable()) strand->thread.join();
}
