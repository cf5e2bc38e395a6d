#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "board/BoardStore.h"

// The checkers: threads apart from the requests, each claiming the oldest
// queued run from the store, replaying it in a child process with a limit
// on the processor's time, and writing the verdict. They hold nothing of
// their own; runs queued by another process sharing the database are found
// within a poll.
class Verifiers {
public:
    struct Settings {
        int workers = 2;
        int cpuSeconds = 10;
        // A run claimed longer ago than this by a checker that never
        // finished (its process killed) is claimed again.
        std::int64_t staleMs = 60000;
        // The only checker of its store (SQLite's): whatever was being
        // checked when the board last stopped is checked again at once.
        bool alone = false;
        std::uint64_t dataDigest = 0;
        bool quiet = false;
    };

    Verifiers(BoardStore& store, Settings settings);
    ~Verifiers();

    void start();
    void stop();
    // A run was queued: a sleeping checker looks at once.
    void wake();

private:
    void work(int number);

    BoardStore& store;
    Settings settings;
    std::int64_t startedMs = 0;
    std::atomic<bool> running{false};
    std::mutex lock;
    std::condition_variable woken;
    std::vector<std::thread> threads;
};
