#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// One connection to the board's store, SQLite's or PostgreSQL's, through
// prepared statements only. The statements are written once, in the SQL
// both understand, with parameters named $1, $2, ...; each connection
// prepares a statement the first time it runs it and keeps it.
class Database {
public:
    struct Blob {
        std::vector<std::uint8_t> bytes;
    };
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;
    using Row = std::vector<Value>;

    // A failed statement or connection; the request or job that met it fails.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    virtual ~Database() = default;

    // Runs a statement; the rows it gives, if any.
    virtual std::vector<Row> run(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    // How many rows the last statement changed.
    virtual std::int64_t changed() = 0;
    // A transaction that holds the right to write from its start.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool isPostgres() const = 0;
    // Commits from here on need not wait for the disk: what they write may
    // be lost to a power cut (never to a crash of the board alone), so they
    // must be work that is done again when lost.
    virtual void commitWithoutWaiting() = 0;

    static std::int64_t integer(const Value& v) { return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0; }
    static std::string text(const Value& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }
    static std::vector<std::uint8_t> bytes(const Value& v) {
        return std::holds_alternative<Blob>(v) ? std::get<Blob>(v).bytes : std::vector<std::uint8_t>{};
    }
};

// A transaction that rolls back unless committed, so a failed step leaves
// nothing half done.
class Transaction {
public:
    explicit Transaction(Database& db) : db(db) { db.begin(); }
    ~Transaction() {
        if (open) {
            try {
                db.rollback();
            } catch (const Database::Error&) {
            }
        }
    }
    void commit() {
        db.commit();
        open = false;
    }

private:
    Database& db;
    bool open = true;
};

// Opens a connection: a folder (SQLite's file in it) or a postgresql://
// address.
std::unique_ptr<Database> openSqlite(const std::string& file);
std::unique_ptr<Database> openPostgres(const std::string& address);
