/*
 * Keeps the board's tickets, players, runs, recordings and best table in SQLite or PostgreSQL,
 * each thread through its own connection that db() opens on first use. open() creates the tables
 * and has to run before anything else. A run enters through admit, which spends a ticket and
 * queues it; claim hands the oldest queued or stale run to a checker, and finish stores the
 * verdict and rebuilds that player's best row, which table() and run() read for places. remove and
 * hide rebuild the same best row. On PostgreSQL, row locks make one player's changes go one at a
 * time.
 */
#include "board/BoardStore.h"

#include <sys/stat.h>

#include <utility>

#include "board/Crypto.h"

namespace {
using Value = Database::Value;

// Gives each integer parameter the variant's one integer type, so it enters Value as its
// std::int64_t alternative.
std::int64_t n(std::int64_t v) { return v; }

// The schema in the SQL both databases take; only the type of the
// recordings' bytes differs.
std::vector<std::string> schema(bool postgres) {
    const std::string bytes = postgres ? "BYTEA" : "BLOB";
    return {
        "CREATE TABLE IF NOT EXISTS tickets (id TEXT PRIMARY KEY, seed BIGINT NOT NULL, "
        "issued BIGINT NOT NULL, expires BIGINT NOT NULL, run TEXT)",
        "CREATE INDEX IF NOT EXISTS tickets_by_expiry ON tickets (expires)",
        "CREATE TABLE IF NOT EXISTS players (key_hash TEXT PRIMARY KEY, tag TEXT NOT NULL UNIQUE, "
        "created BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS runs (id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players, "
        "name TEXT NOT NULL, category INTEGER NOT NULL, submitted BIGINT NOT NULL, state TEXT NOT NULL, "
        "reason TEXT NOT NULL DEFAULT '', claimed BIGINT NOT NULL DEFAULT 0, checks INTEGER NOT NULL DEFAULT 0, "
        "checked BIGINT NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0, ticks BIGINT NOT NULL DEFAULT 0, "
        "ending INTEGER NOT NULL DEFAULT 0, climbed INTEGER NOT NULL DEFAULT 0, "
        "checkpoints INTEGER NOT NULL DEFAULT 0, awards INTEGER NOT NULL DEFAULT 0, "
        "hidden INTEGER NOT NULL DEFAULT 0)",
        "CREATE INDEX IF NOT EXISTS runs_by_state ON runs (state, submitted)",
        "CREATE INDEX IF NOT EXISTS runs_by_player ON runs (player, category)",
        "CREATE TABLE IF NOT EXISTS recordings (run TEXT PRIMARY KEY REFERENCES runs ON DELETE CASCADE, bytes " +
            bytes + " NOT NULL)",
        "CREATE TABLE IF NOT EXISTS best (player TEXT NOT NULL, category INTEGER NOT NULL, run TEXT NOT NULL, "
        "score INTEGER NOT NULL, submitted BIGINT NOT NULL, PRIMARY KEY (player, category))",
        "CREATE INDEX IF NOT EXISTS best_by_rank ON best (category, score DESC, submitted)",
    };
}

// runFrom reads these columns by position, so their order and runFrom's indices change together;
// every query that uses them names runs r and players p.
const char* const kRunColumns =
    "r.id, r.state, r.reason, r.name, p.tag, r.category, r.submitted, r.score, r.ticks, r.ending, r.climbed, "
    "r.checkpoints, r.awards, r.hidden";

// The tag's characters: no 0 and o, no 1 and l, nothing else alike.
constexpr char kTagAlphabet[] = "23456789abcdefghijkmnpqrstuvwxyz";
}  // namespace

// A prefix test, since rfind from position 0 only matches at the start: anything beginning
// "postgres" is an address, and anything else is a folder.
BoardStore::BoardStore(std::string where)
    : where(std::move(where)), postgres(this->where.rfind("postgres", 0) == 0) {}

Database& BoardStore::db() {
    std::lock_guard<std::mutex> hold(connectionsLock);
    // One connection per thread, made here on the thread's first call and kept for the store's
    // life. The lock guards only the map, not the connection's use, and a map node does not move,
    // so the returned reference stays valid.
    std::unique_ptr<Database>& connection = connections[std::this_thread::get_id()];
    if (!connection) {
        if (postgres) {
            connection = openPostgres(where);
        } else {
            // Makes the folder, with access for the owner only, when it is missing.
            mkdir(where.c_str(), 0700);
            connection = openSqlite(where + "/board.sqlite");
        }
    }
    return *connection;
}

// The whole schema is one transaction, so a failure leaves no half-made set of tables.
void BoardStore::open() {
    Database& d = db();
    Transaction t(d);
    // Boards starting together on one PostgreSQL make the tables one at a time.
    if (postgres) d.run("SELECT pg_advisory_xact_lock(8765)");
    for (const std::string& statement : schema(postgres)) d.run(statement);
    t.commit();
}

std::string BoardStore::tagOf(const std::string& keyHash, std::size_t length) {
    // Five bits of the hash a character, from its first hex digit on.
    std::string tag;
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : keyHash) {
        if (tag.size() == length) break;
        // Expects lower-case hex, as sha256Hex gives. Example "a3...": 'a' adds 1010 (held 4,
        // nothing out); '3' makes bits 10100011 = 163 with held 8, then held 3, and (163>>3)&31 =
        // 20, which is 'n'. High bits that wrap out of the 32 never matter, because only the low
        // held+5 bits are read.
        bits = bits << 4 | static_cast<std::uint32_t>(c >= 'a' ? c - 'a' + 10 : c - '0');
        held += 4;
        if (held >= 5) {
            held -= 5;
            tag.push_back(kTagAlphabet[(bits >> held) & 31]);
        }
    }
    // The tag is shorter than asked when the hash runs out of digits.
    return tag;
}

BoardStore::Ticket BoardStore::issueTicket(std::int64_t now, std::int64_t lifetimeMs) {
    // 16 random bytes make a 32-character id. The run column stays NULL until admit spends the
    // ticket.
    Ticket t{crypto::randomHex(16), crypto::randomWord(), now + lifetimeMs};
    db().run("INSERT INTO tickets (id, seed, issued, expires) VALUES ($1, $2, $3, $4)",
             {t.id, n(t.seed), now, t.expires});
    return t;
}

std::string BoardStore::playerTag(Database& d, const std::string& keyHash, std::int64_t now) {
    auto rows = d.run("SELECT tag FROM players WHERE key_hash = $1", {keyHash});
    // A player's stored tag never changes.
    if (!rows.empty()) return Database::text(rows[0][0]);
    // The shortest tag no other player has: whoever made a key that begins
    // like another's shows a longer tag.
    for (std::size_t length = 4; length <= keyHash.size() * 4 / 5; length++) {
        const std::string tag = tagOf(keyHash, length);
        // The UNIQUE constraint on tag makes a second insert of the same tag fail, even if another
        // process takes it between this check and the insert.
        if (d.run("SELECT 1 FROM players WHERE tag = $1", {tag}).empty()) {
            d.run("INSERT INTO players (key_hash, tag, created) VALUES ($1, $2, $3)", {keyHash, tag, now});
            return tag;
        }
    }
    // Thrown inside admit's transaction, which then rolls back.
    throw Database::Error("no free tag");
}

BoardStore::Admission BoardStore::admit(const NewRun& run, std::int64_t now, int queueLimit) {
    Database& d = db();
    Transaction t(d);
    // The checks' order decides the answer. A recording already stored answers kKnown before its
    // ticket is even looked at. Every early return rolls back through the Transaction.
    if (!d.run("SELECT 1 FROM runs WHERE id = $1", {run.id}).empty()) return Admission::kKnown;
    auto tickets = d.run("SELECT seed, expires, run FROM tickets WHERE id = $1", {run.ticket});
    if (tickets.empty()) return Admission::kUnknownTicket;
    const Database::Row& ticket = tickets[0];
    // A non-NULL run column means the ticket was already spent.
    if (!std::holds_alternative<std::nullptr_t>(ticket[2])) return Admission::kUsedTicket;
    // A ticket whose expires equals now is still good.
    if (Database::integer(ticket[1]) < now) return Admission::kExpiredTicket;
    // The seed is stored as a non-negative BIGINT and is cut back to 32 bits to compare.
    if (static_cast<std::uint32_t>(Database::integer(ticket[0])) != run.seed) return Admission::kWrongSeed;
    const auto waiting = d.run("SELECT count(*) FROM runs WHERE state IN ('queued', 'checking')");
    // Queued and checking runs both count: with a limit of 1000 and 1000 waiting, the run is
    // refused.
    if (Database::integer(waiting[0][0]) >= queueLimit) return Admission::kQueueFull;
    d.run("UPDATE tickets SET run = $1 WHERE id = $2 AND run IS NULL", {run.id, run.ticket});
    // If another process spent the ticket since the SELECT, the conditional UPDATE changes no row,
    // so one ticket admits one run.
    if (d.changed() != 1) return Admission::kUsedTicket;
    // Makes the player row first, because runs.player references players.
    playerTag(d, run.keyHash, now);
    d.run("INSERT INTO runs (id, player, name, category, submitted, state) VALUES ($1, $2, $3, $4, $5, 'queued')",
          {run.id, run.keyHash, run.name, n(run.category), now});
    d.run("INSERT INTO recordings (run, bytes) VALUES ($1, $2)", {run.id, Database::Blob{run.recording}});
    t.commit();
    return Admission::kQueued;
}

std::optional<BoardStore::Job> BoardStore::claim(std::int64_t now, std::int64_t staleBefore) {
    Database& d = db();
    // Several processes may claim at once: each takes a run no other has
    // locked, and only one claims it.
    const std::string pick = std::string("SELECT id FROM runs WHERE state = 'queued' OR (state = 'checking' AND "
                                         "claimed < $2) ORDER BY submitted LIMIT 1") +
                             (postgres ? " FOR UPDATE SKIP LOCKED" : "");
    Transaction t(d);
    // Picks and marks the run in one statement. checks counts attempts, and claimed lets a later
    // claim take the run back once claimed falls before staleBefore. On SQLite, the transaction
    // holds the write right from begin, so claims go one at a time.
    auto claimed = d.run("UPDATE runs SET state = 'checking', claimed = $1, checks = checks + 1 WHERE id = (" + pick +
                             ") RETURNING id",
                         {now, staleBefore});
    // Nothing to check; the transaction rolls back.
    if (claimed.empty()) return std::nullopt;
    Job job{Database::text(claimed[0][0]), {}};
    auto bytes = d.run("SELECT bytes FROM recordings WHERE run = $1", {job.id});
    t.commit();
    // A run with no recording row gives a job with empty bytes.
    if (!bytes.empty()) job.recording = Database::bytes(bytes[0][0]);
    return job;
}

void BoardStore::refreshBest(Database& d, const std::string& player, int category) {
    // Delete and reinsert. With no verified visible run left, no row comes back and the player
    // drops off the category's table. Equal scores go to the earliest run submitted.
    d.run("DELETE FROM best WHERE player = $1 AND category = $2", {player, n(category)});
    d.run("INSERT INTO best (player, category, run, score, submitted) SELECT player, category, id, score, submitted "
          "FROM runs WHERE player = $1 AND category = $2 AND state = 'verified' AND hidden = 0 "
          "ORDER BY score DESC, submitted LIMIT 1",
          {player, n(category)});
}

void BoardStore::finish(const std::string& id, const RunCheck::Verdict& v, std::int64_t now) {
    Database& d = db();
    Transaction t(d);
    // A player's runs change one at a time, so their best stays their best.
    auto owner = d.run(std::string("SELECT player, category FROM runs WHERE id = $1") +
                           (postgres ? " FOR UPDATE" : ""),
                       {id});
    // Rolls back.
    if (owner.empty()) return;  // deleted meanwhile
    const std::string player = Database::text(owner[0][0]);
    if (postgres) d.run("SELECT 1 FROM players WHERE key_hash = $1 FOR UPDATE", {player});
    d.run("UPDATE runs SET state = $2, reason = $3, checked = $4, score = $5, ticks = $6, ending = $7, climbed = $8, "
          "checkpoints = $9, awards = $10 WHERE id = $1 AND state = 'checking'",
          {id, std::string(v.verified ? "verified" : "refused"), v.reason, now, n(v.score), n(v.ticks), n(v.ending),
           n(v.climbed), n(v.checkpoints), n(v.awards)});
    // Only a verdict that actually changed the row can change the best; a refused run is never a
    // best.
    if (v.verified && d.changed() == 1) refreshBest(d, player, static_cast<int>(Database::integer(owner[0][1])));
    t.commit();
}

// The indices follow kRunColumns.
BoardStore::Run BoardStore::runFrom(const Database::Row& row) {
    Run r;
    r.id = Database::text(row[0]);
    r.state = Database::text(row[1]);
    r.reason = Database::text(row[2]);
    r.name = Database::text(row[3]);
    r.tag = Database::text(row[4]);
    r.category = static_cast<int>(Database::integer(row[5]));
    r.submitted = Database::integer(row[6]);
    r.score = static_cast<std::int32_t>(Database::integer(row[7]));
    r.ticks = static_cast<std::uint32_t>(Database::integer(row[8]));
    r.ending = static_cast<int>(Database::integer(row[9]));
    r.climbed = static_cast<int>(Database::integer(row[10]));
    r.checkpoints = static_cast<int>(Database::integer(row[11]));
    r.awards = static_cast<int>(Database::integer(row[12]));
    r.hidden = Database::integer(row[13]) != 0;
    return r;
}

std::optional<BoardStore::Run> BoardStore::run(const std::string& id) {
    Database& d = db();
    auto rows = d.run(std::string("SELECT ") + kRunColumns + " FROM runs r JOIN players p ON p.key_hash = r.player "
                          "WHERE r.id = $1",
                      {id});
    if (rows.empty()) return std::nullopt;
    Run r = runFrom(rows[0]);
    // Runs not verified, or hidden, keep rank and ranked at 0.
    if (r.state == "verified" && !r.hidden) {
        // Counts other players' best runs that beat this one: a higher score, or the same score
        // submitted earlier. Others' bests of 900 and of 800 submitted earlier give this 800 a
        // rank of 3. The player's own best is left out, so a run that is not their best still gets
        // a place.
        auto better = d.run("SELECT count(*) FROM best b JOIN runs r ON r.id = $1 WHERE b.category = r.category AND "
                            "b.player <> r.player AND (b.score > r.score OR (b.score = r.score AND "
                            "b.submitted < r.submitted))",
                            {id});
        auto all = d.run("SELECT count(*) FROM best WHERE category = $1", {n(r.category)});
        r.rank = static_cast<int>(Database::integer(better[0][0])) + 1;
        r.ranked = static_cast<int>(Database::integer(all[0][0]));
    }
    return r;
}

std::vector<BoardStore::Run> BoardStore::table(int category, int limit) {
    auto rows = db().run(std::string("SELECT ") + kRunColumns +
                             " FROM best b JOIN runs r ON r.id = b.run JOIN players p ON p.key_hash = b.player "
                             "WHERE b.category = $1 ORDER BY b.score DESC, b.submitted LIMIT $2",
                         {n(category), n(limit)});
    std::vector<Run> runs;
    for (const auto& row : rows) {
        runs.push_back(runFrom(row));
        // Places are 1-based positions. Equal scores get consecutive places, ordered by submission
        // time.
        runs.back().rank = static_cast<int>(runs.size());
    }
    return runs;
}

std::optional<std::vector<std::uint8_t>> BoardStore::recording(const std::string& id) {
    auto rows = db().run("SELECT bytes FROM recordings WHERE run = $1", {id});
    // No row gives nullopt, unlike a stored recording that is empty.
    if (rows.empty()) return std::nullopt;
    return Database::bytes(rows[0][0]);
}

std::vector<BoardStore::Run> BoardStore::runsOf(const std::string& keyHash) {
    // Every state, hidden runs too, oldest first.
    auto rows = db().run(std::string("SELECT ") + kRunColumns + " FROM runs r JOIN players p ON p.key_hash = r.player "
                             "WHERE r.player = $1 ORDER BY r.submitted",
                         {keyHash});
    std::vector<Run> runs;
    for (const auto& row : rows) runs.push_back(runFrom(row));
    return runs;
}

BoardStore::Removal BoardStore::remove(const std::string& id, const std::string& keyHash) {
    Database& d = db();
    Transaction t(d);
    auto owner = d.run(std::string("SELECT player, category FROM runs WHERE id = $1") + (postgres ? " FOR UPDATE" : ""),
                       {id});
    if (owner.empty()) return Removal::kUnknown;
    // Ownership is settled before anything is deleted.
    if (Database::text(owner[0][0]) != keyHash) return Removal::kNotYours;
    if (postgres) d.run("SELECT 1 FROM players WHERE key_hash = $1 FOR UPDATE", {keyHash});
    // The recording goes first, since recordings.run references runs.
    d.run("DELETE FROM recordings WHERE run = $1", {id});
    d.run("DELETE FROM runs WHERE id = $1", {id});
    // After the delete, the best row points to another of the player's runs, or is gone.
    refreshBest(d, keyHash, static_cast<int>(Database::integer(owner[0][1])));
    t.commit();
    return Removal::kRemoved;
}

bool BoardStore::hide(const std::string& id, bool hidden) {
    Database& d = db();
    Transaction t(d);
    auto owner = d.run("SELECT player, category FROM runs WHERE id = $1", {id});
    if (owner.empty()) return false;
    // refreshBest then takes a hidden run out of best, or lets a run that is shown again back in.
    d.run("UPDATE runs SET hidden = $2 WHERE id = $1", {id, n(hidden ? 1 : 0)});
    refreshBest(d, Database::text(owner[0][0]), static_cast<int>(Database::integer(owner[0][1])));
    t.commit();
    return true;
}

void BoardStore::forgetOldTickets(std::int64_t now) {
    // Spent tickets are kept.
    db().run("DELETE FROM tickets WHERE expires < $1 AND run IS NULL", {now});
}

int BoardStore::waiting() {
    // The same count admit checks against the queue limit.
    auto rows = db().run("SELECT count(*) FROM runs WHERE state IN ('queued', 'checking')");
    return static_cast<int>(Database::integer(rows[0][0]));
}
