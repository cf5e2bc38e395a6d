/*
 * Implements the Database interface on one SQLite connection. Each distinct SQL text is compiled
 * once and cached, then reset, bound and stepped on every run. Each result cell is turned into a
 * Database value by its stored type. The constructor sets the connection's journal, durability and
 * foreign-key modes, and the destructor finalizes every cached statement before closing.
 */
#include <sqlite3.h>

#include <map>

#include "board/Database.h"

namespace {
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::string& file) {
        // NOMUTEX leaves it to the caller to keep two threads from using this connection at once;
        // CREATE makes the file if it does not exist.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // The handle is null only when memory ran out; otherwise it carries the error message,
            // and sqlite3_close accepts null.
            const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw Error("cannot open " + file + ": " + why);
        }
        // Writers wait for each other rather than fail; readers never wait
        // for a writer (WAL), and a commit is on the disk before it is
        // answered, so a run answered "accepted" outlives a crash.
        sqlite3_busy_timeout(db, 10000);
        run("PRAGMA journal_mode=WAL", {});
        run("PRAGMA synchronous=FULL", {});
        run("PRAGMA foreign_keys=ON", {});
    }

    ~SqliteDatabase() override {
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    std::vector<Row> run(const std::string& sql, const std::vector<Value>& params) override {
        sqlite3_stmt* s = prepared(sql);
        // The cached statement may still hold the previous call's state, so it is reset and its
        // bindings cleared; a parameter left unbound is then NULL, not an earlier value.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        for (std::size_t i = 0; i < params.size(); i++) {
            // Parameter i binds to the name $1, $2 and so on; a name the SQL does not use is
            // skipped rather than treated as an error.
            const std::string name = "$" + std::to_string(i + 1);
            const int at = sqlite3_bind_parameter_index(s, name.c_str());
            if (at == 0) continue;
            const Value& v = params[i];
            int rc;
            // SQLITE_TRANSIENT makes SQLite copy text and blobs, so the bound values need not
            // outlive the call.
            if (std::holds_alternative<std::int64_t>(v))
                rc = sqlite3_bind_int64(s, at, std::get<std::int64_t>(v));
            else if (std::holds_alternative<std::string>(v))
                rc = sqlite3_bind_text(s, at, std::get<std::string>(v).data(),
                                       static_cast<int>(std::get<std::string>(v).size()), SQLITE_TRANSIENT);
            else if (std::holds_alternative<Blob>(v))
                rc = sqlite3_bind_blob(s, at, std::get<Blob>(v).bytes.data(),
                                       static_cast<int>(std::get<Blob>(v).bytes.size()), SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(s, at);
            if (rc != SQLITE_OK) fail(sql);
        }
        std::vector<Row> rows;
        for (;;) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            // The statement is reset before the throw so that the cached statement can run again
            // next time.
            if (rc != SQLITE_ROW) {
                const std::string why = sqlite3_errmsg(db);
                sqlite3_reset(s);
                throw Error(why + " in: " + sql);
            }
            Row row;
            for (int c = 0; c < sqlite3_column_count(s); c++) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(s, c)));
                    break;
                case SQLITE_TEXT:
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                 sqlite3_column_bytes(s, c)));
                    break;
                case SQLITE_BLOB: {
                    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, c));
                    row.emplace_back(Blob{std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(s, c))});
                    break;
                }
                // NULL and any other storage class come back as nullptr.
                default:
                    row.emplace_back(nullptr);
                }
            }
            rows.push_back(std::move(row));
        }
        // Resetting after the last row releases the statement's hold on the database until its
        // next run.
        sqlite3_reset(s);
        return rows;
    }

    // sqlite3_changes counts the rows changed by the most recent INSERT, UPDATE or DELETE on this
    // connection.
    std::int64_t changed() override { return sqlite3_changes(db); }
    // IMMEDIATE takes the write lock when the transaction starts, so waiting for another writer
    // happens here, under the busy timeout, rather than partway through the transaction.
    void begin() override { run("BEGIN IMMEDIATE", {}); }
    void commit() override { run("COMMIT", {}); }
    void rollback() override { run("ROLLBACK", {}); }
    bool isPostgres() const override { return false; }
    // Later commits on this connection no longer wait for the disk; in WAL mode the database stays
    // consistent, but the latest commits can be lost in a power failure.
    void commitWithoutWaiting() override { run("PRAGMA synchronous=NORMAL", {}); }

private:
    sqlite3_stmt* prepared(const std::string& sql) {
        auto found = statements.find(sql);
        if (found != statements.end()) return found->second;
        sqlite3_stmt* s = nullptr;
        // Only the first statement in sql is compiled, since the tail pointer is null; PERSISTENT
        // tells SQLite the statement will be kept for reuse. On failure fail throws and nothing is
        // cached.
        if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                               nullptr) != SQLITE_OK)
            fail(sql);
        statements.emplace(sql, s);
        return s;
    }

    [[noreturn]] void fail(const std::string& sql) { throw Error(std::string(sqlite3_errmsg(db)) + " in: " + sql); }

    sqlite3* db = nullptr;
    std::map<std::string, sqlite3_stmt*> statements;
};
}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& file) { return std::make_unique<SqliteDatabase>(file); }
