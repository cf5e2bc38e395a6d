#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/Database.h"
#include "board/RunCheck.h"

// What the board keeps: the tickets it issued, the players (a hash of each
// one's secret key and the tag shown beside their name), the runs with
// their recordings and verdicts, and each player's best verified run of
// each category. Every change is one transaction; every process that
// shares the database sees the same board, and claims a queued run for
// checking only once.
class BoardStore {
public:
    // A Category: 1 to 4 the difficulties, 5 the Beer Challenge.
    static int categoryOf(const Recording& r) { return r.beerChallenge ? 5 : r.difficulty; }

    struct Ticket {
        std::string id;
        std::uint32_t seed = 0;
        std::int64_t expires = 0;  // ms since 1970
    };

    struct NewRun {
        std::string id;  // from the recording's bytes
        std::string ticket;
        std::string keyHash;
        std::string name;
        int category = 0;
        std::uint32_t seed = 0;
        std::vector<std::uint8_t> recording;
    };

    enum class Admission { kQueued, kKnown, kUnknownTicket, kUsedTicket, kExpiredTicket, kWrongSeed, kQueueFull };

    struct Run {
        std::string id, state, reason, name, tag;
        int category = 0;
        std::int64_t submitted = 0;
        std::int32_t score = 0;
        std::uint32_t ticks = 0;
        int ending = 0, climbed = 0, checkpoints = 0, awards = 0;
        bool hidden = false;
        // A verified run's place among the players' best runs of its
        // category (counting only others' better ones), and how many there are.
        int rank = 0;
        int ranked = 0;
    };

    struct Job {
        std::string id;
        std::vector<std::uint8_t> recording;
    };

    // `where`: a folder (SQLite's file in it) or a postgresql:// address.
    explicit BoardStore(std::string where);
    bool isPostgres() const { return postgres; }
    // Creates the tables that are missing.
    void open();

    Ticket issueTicket(std::int64_t now, std::int64_t lifetimeMs);
    Admission admit(const NewRun& run, std::int64_t now, int queueLimit);
    // The oldest queued run (or one claimed longer ago than staleBefore by a
    // checker that never finished), now marked as being checked.
    std::optional<Job> claim(std::int64_t now, std::int64_t staleBefore);
    void finish(const std::string& id, const RunCheck::Verdict& verdict, std::int64_t now);
    std::optional<Run> run(const std::string& id);
    // The best `limit` players' best runs of a category, best first.
    std::vector<Run> table(int category, int limit);
    std::optional<std::vector<std::uint8_t>> recording(const std::string& id);
    std::vector<Run> runsOf(const std::string& keyHash);

    enum class Removal { kRemoved, kNotYours, kUnknown };
    Removal remove(const std::string& id, const std::string& keyHash);
    // Takes a run off the table, or puts it back; false for an unknown run.
    bool hide(const std::string& id, bool hidden);
    // This thread only checks runs: a verdict lost to a power cut is
    // checked again, so its commits do not wait for the disk.
    void checkerThread() { db().commitWithoutWaiting(); }
    // Forgets tickets that expired unused.
    void forgetOldTickets(std::int64_t now);
    // Runs queued or being checked.
    int waiting();

    // The tag a key hash gets when its first `length` characters are free.
    static std::string tagOf(const std::string& keyHash, std::size_t length);

private:
    // This thread's connection.
    Database& db();
    std::string playerTag(Database& d, const std::string& keyHash, std::int64_t now);
    void refreshBest(Database& d, const std::string& player, int category);
    Run runFrom(const Database::Row& row);

    std::string where;
    bool postgres;
    // Each thread's connection, the store's to close.
    std::mutex connectionsLock;
    std::map<std::thread::id, std::unique_ptr<Database>> connections;
};
