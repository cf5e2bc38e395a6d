/*
 * Runs the pool of checker threads that verify queued runs. start records the start time and
 * launches settings.workers threads running work; each claims a job from the store, tests the
 * recording with RunCheck::admissible against the data digest, replays admissible ones with
 * RunCheck::replayApart under the CPU limit, and stores the verdict with finish. An idle thread
 * waits on the condition variable up to one poll, which wake cuts short; stop clears running,
 * wakes every thread and joins them. Only thread 0 sweeps old tickets, once a minute.
 */
#include "board/Verifiers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "board/Clock.h"

namespace {
constexpr auto kPoll = std::chrono::milliseconds(200);
constexpr std::int64_t kTicketSweepMs = 60000;
}  // namespace

Verifiers::Verifiers(BoardStore& store, Settings settings) : store(store), settings(settings) {}

Verifiers::~Verifiers() { stop(); }

void Verifiers::start() {
    // Set before the threads exist, since work reads startedMs to judge stale claims.
    startedMs = Clock::nowMs();
    running = true;
    for (int i = 0; i < settings.workers; i++) threads.emplace_back([this, i] { work(i); });
}

void Verifiers::stop() {
    running = false;
    woken.notify_all();
    // threads is cleared after joining, so a second stop, as from the destructor after an explicit
    // one, joins nothing.
    for (std::thread& t : threads) t.join();
    threads.clear();
}

void Verifiers::wake() { woken.notify_one(); }

void Verifiers::work(int number) {
    std::int64_t lastSweep = 0;
    try {
        // A failure here is logged and the thread still goes on to claim runs.
        store.checkerThread();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wobbin-board: checking runs: %s\n", e.what());
    }
    while (running) {
        bool worked = false;
        try {
            const std::int64_t now = Clock::nowMs();
            if (number == 0 && now - lastSweep > kTicketSweepMs) {
                store.forgetOldTickets(now);
                lastSweep = now;
            }
            // As the sole checker, a claim made before this board started is stale at once:
            // started 1,000,000, now 1,010,000, staleMs 60,000 gives 1,000,000 rather than
            // 950,000.
            const std::int64_t staleBefore = settings.alone ? std::max(now - settings.staleMs, startedMs) : now - settings.staleMs;
            if (auto job = store.claim(now, staleBefore)) {
                worked = true;
                Recording recording;
                const std::string door = RunCheck::admissible(job->recording, settings.dataDigest, recording);
                RunCheck::Verdict verdict;
                if (door.empty())
                    verdict = RunCheck::replayApart(recording, settings.cpuSeconds);
                else
                    verdict.reason = door;
                // The finish time is read again after the replay, which may take up to cpuSeconds.
                store.finish(job->id, verdict, Clock::nowMs());
                if (!settings.quiet) {
                    if (verdict.verified)
                        std::printf("run %s verified: score %d, %u ticks\n", job->id.c_str(), verdict.score,
                                    verdict.ticks);
                    else
                        std::printf("run %s refused: %s\n", job->id.c_str(), verdict.reason.c_str());
                    std::fflush(stdout);
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wobbin-board: checking runs: %s\n", e.what());
            // After an error the thread pauses a second instead of retrying the store at once.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        // A thread that did a job loops straight back to claim another; only an idle one waits.
        if (!worked) {
            std::unique_lock<std::mutex> hold(lock);
            woken.wait_for(hold, kPoll);
        }
    }
}
