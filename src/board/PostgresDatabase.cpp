/*
 * Implements the board's Database interface on one libpq connection. Each distinct SQL text is
 * prepared once under a generated name and then executed with parameters. Result cells come back
 * as text and are turned into Database values by their column type. run also records the count of
 * affected rows that changed() reports, and the transaction calls are plain statements sent
 * through run.
 */
#include <libpq-fe.h>

#include <cstdlib>
#include <map>

#include "board/Database.h"

namespace {
// PostgreSQL's type numbers of the columns the board reads.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;

class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(const std::string& address) : conn(PQconnectdb(address.c_str())) {
        if (PQstatus(conn) != CONNECTION_OK) {
            // A null connection, when memory ran out, also fails the status check; PQfinish still
            // releases whatever was allocated before the throw.
            const std::string why = conn ? PQerrorMessage(conn) : "out of memory";
            PQfinish(conn);
            throw Error("cannot connect to PostgreSQL: " + why);
        }
        // The board's notices (a table that already exists) are not news.
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    }

    ~PostgresDatabase() override { PQfinish(conn); }

    std::vector<Row> run(const std::string& sql, const std::vector<Value>& params) override {
        const std::string& name = prepared(sql);
        // texts keeps the decimal form of each integer alive until PQexecPrepared returns, because
        // values only points into it; string parameters point straight into params.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        for (std::size_t i = 0; i < params.size(); i++) {
            const Value& v = params[i];
            if (std::holds_alternative<std::int64_t>(v)) {
                texts[i] = std::to_string(std::get<std::int64_t>(v));
                values[i] = texts[i].c_str();
            } else if (std::holds_alternative<std::string>(v)) {
                values[i] = std::get<std::string>(v).c_str();
            } else if (std::holds_alternative<Blob>(v)) {
                const auto& b = std::get<Blob>(v).bytes;
                values[i] = reinterpret_cast<const char*>(b.data());
                lengths[i] = static_cast<int>(b.size());
                formats[i] = 1;
            } else {
                // A null pointer sends SQL NULL.
                values[i] = nullptr;
            }
        }
        // The final 0 asks for every result column in text format, which is why the cells below
        // are parsed with atoll, compared with 't' or unescaped.
        PGresult* result = PQexecPrepared(conn, name.c_str(), static_cast<int>(params.size()), values.data(),
                                          lengths.data(), formats.data(), 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string why = PQresultErrorMessage(result);
            PQclear(result);
            throw Error(why + " in: " + sql);
        }
        // PQcmdTuples gives the affected-row count as text, or an empty string for commands that
        // report none, such as BEGIN; lastChanged is then 0.
        const char* count = PQcmdTuples(result);
        lastChanged = count && *count ? std::atoll(count) : 0;
        std::vector<Row> rows;
        for (int r = 0; r < PQntuples(result); r++) {
            Row row;
            for (int c = 0; c < PQnfields(result); c++) {
                // Checked first because a NULL cell's text is empty and would otherwise become 0
                // or an empty string.
                if (PQgetisnull(result, r, c)) {
                    row.emplace_back(nullptr);
                    continue;
                }
                const char* text = PQgetvalue(result, r, c);
                switch (PQftype(result, c)) {
                case kInt2:
                case kInt4:
                case kInt8:
                    row.emplace_back(static_cast<std::int64_t>(std::atoll(text)));
                    break;
                case kBool:
                    // Booleans arrive as "t" or "f" and become 1 or 0.
                    row.emplace_back(static_cast<std::int64_t>(text[0] == 't'));
                    break;
                case kBytea: {
                    std::size_t size = 0;
                    // Text-format bytea arrives escaped; PQunescapeBytea returns a new buffer of
                    // raw bytes, which is copied into the Blob and freed. On failure the result is
                    // released before the throw.
                    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
                    if (!raw) {
                        PQclear(result);
                        throw Error("out of memory");
                    }
                    row.emplace_back(Blob{std::vector<std::uint8_t>(raw, raw + size)});
                    PQfreemem(raw);
                    break;
                }
                default:
                    // Every other type is kept as its text, using libpq's length for the cell.
                    row.emplace_back(std::string(text, PQgetlength(result, r, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    std::int64_t changed() override { return lastChanged; }
    void begin() override { run("BEGIN", {}); }
    void commit() override { run("COMMIT", {}); }
    void rollback() override { run("ROLLBACK", {}); }
    bool isPostgres() const override { return true; }
    // This connection's later commits no longer wait for their flush to disk, so the latest of
    // them can be lost in a crash.
    void commitWithoutWaiting() override { run("SET synchronous_commit = off", {}); }

private:
    const std::string& prepared(const std::string& sql) {
        auto found = names.find(sql);
        if (found != names.end()) return found->second;
        // Names run s0, s1, s2 in order of first use; no entry is ever removed, so the map's size
        // always gives a new SQL text an unused name.
        const std::string name = "s" + std::to_string(names.size());
        PGresult* result = PQprepare(conn, name.c_str(), sql.c_str(), 0, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        const std::string why = ok ? "" : PQresultErrorMessage(result);
        PQclear(result);
        if (!ok) throw Error(why + " in: " + sql);
        // The reference points into the map, whose nodes do not move on later inserts, so run can
        // keep holding it.
        return names.emplace(sql, name).first->second;
    }

    PGconn* conn;
    std::map<std::string, std::string> names;
    std::int64_t lastChanged = 0;
};
}  // namespace

std::unique_ptr<Database> openPostgres(const std::string& address) {
    return std::make_unique<PostgresDatabase>(address);
}
