/*
 * Turns the board's command line into a BoardOptions: number options are checked against ranges
 * through one table, text options are set through another, --listen is split into address and
 * port, and hide or unhide takes a run's id. The first mistake ends parsing with kMistake and a
 * message, and --help or --version end it at once. After the loop, --db is required, --game-page
 * must be an address and needs --public-url, trailing slashes leave publicUrl, and allowedOrigin
 * defaults to the game page's origin.
 */
#include "board/BoardOptions.h"

#include <cstdlib>
#include <map>

namespace {
// Takes a base-10 integer that must fill the whole text and lie in low..high; "12x" and "" are
// refused, and out is left unchanged on failure.
bool number(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The empty check is needed because strtol on "" leaves end at the terminator, which would
    // otherwise pass as 0.
    if (text.empty() || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::string BoardOptions::originOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    // No "://", or nothing before it, means no origin.
    if (scheme == std::string::npos || scheme == 0) return "";
    const std::size_t end = url.find('/', scheme + 3);
    const std::string origin = url.substr(0, end);
    return origin.size() > scheme + 3 ? origin : "";
}

std::string BoardOptions::helpText() {
    return "Usage: wobbin-board --db FOLDER|postgresql://... [OPTION]...\n"
           "       wobbin-board --db FOLDER|postgresql://... hide|unhide RUN\n"
           "The Wobbin world table: tickets for games, runs checked by replaying them\n"
           "with the game's own code before they count, the table as a page and as JSON.\n"
           "\n"
           "  --db FOLDER            keep the board in SQLite in FOLDER (made if missing)\n"
           "  --db postgresql://...  keep it in PostgreSQL; several boards may share one\n"
           "  --listen ADDRESS:PORT  where to listen (default 127.0.0.1:8765)\n"
           "  --site DIR             also serve the web build's files (the unpacked zip of\n"
           "                         web.sh): the game, the table and the runs on one origin\n"
           "  --data FILE            the data file runs are replayed with (default: the\n"
           "                         site's data/wobbin.dat, else the game's own)\n"
           "  --game-page URL        the game's page elsewhere, where the table's runs are\n"
           "                         watched; its origin may call the board (CORS)\n"
           "  --public-url URL       the board's address as that page reaches it (needed\n"
           "                         with --game-page)\n"
           "  --allow-origin ORIGIN  an origin whose pages may call the board (CORS)\n"
           "  --checkers N           runs checked at once (default 2)\n"
           "  --check-seconds N      processor seconds a run's replay may take (default 10)\n"
           "  --queue N              runs that may wait to be checked (default 1000);\n"
           "                         past that a run is answered 503 with Retry-After\n"
           "  --ticket-days N        days a ticket stays good (default 7)\n"
           "  --tickets-per-minute N tickets a client address may take (default 30)\n"
           "  --runs-per-minute N    runs a client address may send (default 30)\n"
           "  --threads N            threads that answer requests (default 4)\n"
           "  --connections N        connections held at once (default 1000)\n"
           "  --idle-seconds N       an idle or slow connection is closed after N (15)\n"
           "  --quiet                no line for each run checked\n"
           "  --help                 this help\n"
           "  --version              the version\n"
           "\n"
           "  hide RUN               take a run off the table (it stays stored)\n"
           "  unhide RUN             put it back\n"
           "\n"
           "The API and the table are described in the README, with a curl example of each\n"
           "call. The board keeps no client address: rate limits live in memory.\n";
}

BoardOptions BoardOptions::parse(int argc, char** argv) {
    BoardOptions o;
    // Each mistake returns a copy of the options marked kMistake with its message.
    const auto mistake = [&o](const std::string& what) {
        o.action = kMistake;
        o.mistake = what;
        return o;
    };
    struct Int {
        int* to;
        int low, high;
    };
    // Each number option's field and its allowed range.
    const std::map<std::string, Int> ints = {
        {"--checkers", {&o.checkers, 1, 64}},        {"--check-seconds", {&o.checkSeconds, 1, 600}},
        {"--queue", {&o.queue, 1, 1000000}},         {"--ticket-days", {&o.ticketDays, 1, 3650}},
        {"--threads", {&o.threads, 1, 64}},          {"--connections", {&o.connections, 1, 100000}},
        {"--idle-seconds", {&o.idleSeconds, 1, 3600}},
    };
    const std::map<std::string, std::string*> texts = {
        {"--db", &o.db},           {"--site", &o.site},          {"--data", &o.dataFile},
        {"--game-page", &o.gamePage}, {"--public-url", &o.publicUrl}, {"--allow-origin", &o.allowedOrigin},
    };
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // The next argument is taken as the value whatever it looks like, even one starting with
        // "--".
        const bool hasValue = i + 1 < argc;
        // --help and --version return at once, so the arguments after them are not checked.
        if (arg == "--help") {
            o.action = kHelp;
            return o;
        }
        if (arg == "--version") {
            o.action = kVersion;
            return o;
        }
        if (arg == "--quiet") {
            o.quiet = true;
        } else if (ints.count(arg)) {
            const Int& n = ints.at(arg);
            // argv[++i] consumes the value, so the loop goes on after it.
            if (!hasValue || !number(argv[++i], n.low, n.high, *n.to))
                return mistake(arg + " needs a number from " + std::to_string(n.low) + " to " + std::to_string(n.high));
        } else if (arg == "--tickets-per-minute" || arg == "--runs-per-minute") {
            int v = 0;
            if (!hasValue || !number(argv[++i], 1, 1000000, v)) return mistake(arg + " needs a number from 1 to 1000000");
            (arg == "--tickets-per-minute" ? o.ticketsPerMinute : o.runsPerMinute) = v;
        } else if (texts.count(arg)) {
            // An empty value is refused before it is consumed.
            if (!hasValue || !*argv[i + 1]) return mistake(arg + " needs a value");
            *texts.at(arg) = argv[++i];
        } else if (arg == "--listen") {
            if (!hasValue) return mistake("--listen needs ADDRESS:PORT");
            const std::string value = argv[++i];
            // The last colon splits, so an address with colons of its own stays whole: "::1:8765"
            // gives address "::1" and port 8765.
            const std::size_t colon = value.rfind(':');
            // A colon at the start would leave an empty address; port 0 passes the range.
            if (colon == std::string::npos || colon == 0 || !number(value.substr(colon + 1), 0, 65535, o.port))
                return mistake("--listen needs ADDRESS:PORT, such as 127.0.0.1:8765");
            o.address = value.substr(0, colon);
        } else if ((arg == "hide" || arg == "unhide") && o.action == kServe) {
            if (!hasValue) return mistake(arg + " needs a run's id");
            o.action = arg == "hide" ? kHide : kUnhide;
            o.run = argv[++i];
        } else {
            return mistake("unknown option " + arg);
        }
    }
    // The only option every run of the board needs.
    if (o.db.empty()) return mistake("--db FOLDER (or a postgresql:// address) is needed");
    if (!o.gamePage.empty() && originOf(o.gamePage).empty())
        return mistake("--game-page needs an address such as https://example.org/wobbin/");
    // A game page elsewhere needs the board's own address to build its watch links.
    if (!o.gamePage.empty() && originOf(o.publicUrl).empty())
        return mistake("--game-page needs --public-url, the board's address as that page reaches it");
    while (!o.publicUrl.empty() && o.publicUrl.back() == '/') o.publicUrl.pop_back();
    // With no --game-page, originOf("") is empty, so allowedOrigin stays empty and CORS stays off.
    if (o.allowedOrigin.empty()) o.allowedOrigin = originOf(o.gamePage);
    return o;
}
