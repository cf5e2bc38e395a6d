/*
 * Answers the board's HTTP requests: handle matches method and path to a handler, each handler
 * reads or changes the BoardStore and returns JSON, and the allowed origin's CORS headers are
 * added at the end. A sent run passes the per-address rate limit, then readRun's checks of body,
 * name, key and recording, then store.admit; a newly queued run wakes the verifiers. The /table
 * page is drawn every second by a thread of its own into a shared pointer guarded by pageLock, so
 * page() only copies the last drawing. The constructor draws the first page before starting that
 * thread, and the destructor stops and joins it.
 */
#include "board/BoardApi.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "board/Category.h"
#include "board/Clock.h"
#include "board/Crypto.h"
#include "board/TablePage.h"

using json = nlohmann::json;

namespace {
// Seconds sent in Retry-After when the check queue is full.
constexpr int kQueueRetrySeconds = 30;
// How long the drawing thread waits between two drawings of the table page.
constexpr auto kPageAge = std::chrono::seconds(1);
// Indexed directly by a run's ending, 1 to 3; index 0 is never read.
const char* const kEndings[] = {"", "died", "surfaced", "quit"};
// Bit k of a run's awards names kAwards[k].
const char* const kAwards[] = {"KING", "CAPTAIN PLANET", "BIG BOY", "MARTIAL ARTS", "OPPORTUNITY"};

// Every JSON answer carries no-store, as run states change while a client polls them.
HttpServer::Response reply(int status, const json& body) {
    HttpServer::Response r;
    r.status = status;
    r.body = body.dump();
    r.headers.emplace_back("Cache-Control", "no-store");
    return r;
}

HttpServer::Response error(int status, const std::string& message) { return reply(status, {{"error", message}}); }

HttpServer::Response refused(const std::string& reason) {
    return reply(422, {{"state", "refused"}, {"reason", reason}});
}

HttpServer::Response tooSoon(int retryAfter) {
    HttpServer::Response r = error(429, "too many requests; try again later");
    r.headers.emplace_back("Retry-After", std::to_string(retryAfter));
    return r;
}

// The name entry's own characters: letters, digits and spaces, 1 to 15.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 15) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != ' ') return false;
    return true;
}

bool validRunId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

json runJson(const BoardStore::Run& r) {
    // A run in "checking" is shown as "queued", so a client sees only waiting, refused or
    // verified.
    json j = {{"run", r.id},
              {"state", r.state == "checking" ? "queued" : r.state},
              {"name", r.name},
              {"tag", r.tag},
              {"category", Category::slug(r.category)},
              {"categoryName", Category::label(r.category)},
              {"submitted", TablePage::date(r.submitted)},
              {"recording", "/api/runs/" + r.id + "/recording"}};
    if (r.state == "refused") j["reason"] = r.reason;
    // Results are sent only for verified runs; a queued or refused run has none.
    if (r.state == "verified") {
        json awards = json::array();
        // Awards 5 (binary 101) give ["KING", "MARTIAL ARTS"].
        for (int k = 0; k < 5; k++)
            if (r.awards >> k & 1) awards.push_back(kAwards[k]);
        j["score"] = r.score;
        j["ticks"] = r.ticks;
        // An ending outside 1 to 3 is sent as an empty string.
        j["ending"] = r.ending >= 1 && r.ending <= 3 ? kEndings[r.ending] : "";
        j["climbed"] = r.climbed;
        j["checkpoints"] = r.checkpoints;
        j["awards"] = awards;
        j["hidden"] = r.hidden;
        if (r.rank > 0) {
            j["rank"] = r.rank;
            j["ranked"] = r.ranked;
        }
    }
    return j;
}

// Only a header beginning exactly with "Bearer " gives a key; anything else gives an empty string,
// which keyHashOf turns down as not 64 characters long.
std::string bearer(const HttpServer::Request& request) {
    const std::string header = request.header("authorization");
    const std::string prefix = "Bearer ";
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : "";
}
}  // namespace

// The limiters read this->settings, which is declared before them and so already holds the
// moved-in settings.
BoardApi::BoardApi(BoardStore& store, Verifiers& verifiers, const SiteFiles* site, Settings settings)
    : store(store),
      verifiers(verifiers),
      site(site),
      settings(std::move(settings)),
      ticketLimit(this->settings.ticketsPerMinute, this->settings.ticketsPerMinute),
      runLimit(this->settings.runsPerMinute, this->settings.runsPerMinute) {
    // Kept as a member string so /awards.png can point a response's lasting field at it.
    const std::vector<unsigned char> png = TablePage::awardIcons();
    awardIcons.assign(png.begin(), png.end());
    // The first page is drawn before the thread starts, so page() never finds pageHtml empty.
    pageHtml = std::make_shared<const std::string>(drawPage());
    pageDrawer = std::thread([this] { drawPages(); });
}

BoardApi::~BoardApi() {
    {
        std::lock_guard<std::mutex> hold(pageLock);
        stopping = true;
    }
    pageWake.notify_all();
    pageDrawer.join();
}

void BoardApi::drawPages() {
    std::unique_lock<std::mutex> hold(pageLock);
    // wait_for returns true once stopping is set, ending the loop; a timeout returns false and
    // leads to one more drawing.
    while (!pageWake.wait_for(hold, kPageAge, [this] { return stopping; })) {
        // The lock is let go while the database is read, so page() and the destructor are not held
        // up by a drawing.
        hold.unlock();
        std::shared_ptr<const std::string> fresh;
        try {
            fresh = std::make_shared<const std::string>(drawPage());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wobbin-board: drawing the table: %s\n", e.what());
        }
        hold.lock();
        if (fresh) pageHtml = fresh;
    }
}

std::string BoardApi::drawPage() {
    std::vector<std::vector<BoardStore::Run>> tables;
    // One table for each category from 1 to kCount, each of at most kRows runs.
    for (int c = 1; c <= Category::kCount; c++) tables.push_back(store.table(c, TablePage::kRows));
    return TablePage::render(tables, [this](const std::string& id) { return watchLink(id); });
}

std::string BoardApi::keyHashOf(const std::string& key) {
    // A key must be 64 characters that decode as hex; the hash is taken over the decoded bytes,
    // not the text.
    if (key.size() != 64) return "";
    const auto bytes = crypto::fromHex(key);
    return bytes ? crypto::sha256Hex(*bytes) : "";
}

std::string BoardApi::watchLink(const std::string& id) const {
    // Three cases: with the site served, a relative link to its own game page; with a game page
    // elsewhere, that page with an absolute address through publicUrl; otherwise the recording's
    // address alone.
    const std::string recording = "/api/runs/" + id + "/recording";
    if (site) return "index.html?replay=" + TablePage::urlEncode(recording);
    if (!settings.gamePage.empty())
        return settings.gamePage + "?replay=" + TablePage::urlEncode(settings.publicUrl + recording);
    return recording;
}

bool BoardApi::waitsOnStore(const HttpServer::Request& request) {
    // Every /api/ call but /api/board and preflights counts as waiting on the store.
    return request.path.rfind("/api/", 0) == 0 && request.path != "/api/board" && request.method != "OPTIONS";
}

HttpServer::Response BoardApi::handle(const HttpServer::Request& request) {
    HttpServer::Response response;
    const std::string& path = request.path;
    const std::string& method = request.method;
    const std::string origin = request.header("origin");
    // CORS applies only when an origin is configured and the request's Origin header matches it
    // exactly.
    const bool crossOrigin = !settings.allowedOrigin.empty() && origin == settings.allowedOrigin;
    // A preflight gets 204 with the allowed methods and headers for the allowed origin, which
    // browsers may keep for 600 seconds, and 403 otherwise.
    if (method == "OPTIONS") {
        response.status = crossOrigin ? 204 : 403;
        if (crossOrigin) {
            response.headers = {{"Access-Control-Allow-Methods", "GET, POST, DELETE"},
                                {"Access-Control-Allow-Headers", "Content-Type, Authorization"},
                                {"Access-Control-Max-Age", "600"}};
        }
    } else if (path == "/api/board" && method == "GET") {
        response = reply(200, {{"board", "wobbin"}, {"recordingFormat", Recording::kFormat}});
    } else if (path == "/api/tickets" && method == "POST") {
        response = ticket(request);
    } else if (path == "/api/runs" && method == "POST") {
        response = submit(request);
    } else if (path == "/api/players/me/runs" && method == "GET") {
        response = mine(request);
    } else if (path.rfind("/api/runs/", 0) == 0) {
        // Drops "/api/runs/": "/api/runs/abc/recording" leaves "abc/recording", which ends in
        // "/recording" and so becomes "abc" with wantsRecording set.
        std::string id = path.substr(10);
        const bool wantsRecording = id.size() > 10 && id.compare(id.size() - 10, 10, "/recording") == 0;
        if (wantsRecording) id.resize(id.size() - 10);
        // Any other tail after the id, such as "abc/other", fails this check and gets 404.
        if (!validRunId(id)) {
            response = error(404, "no such run");
        } else if (method == "GET" && wantsRecording) {
            const auto bytes = store.recording(id);
            if (!bytes) {
                response = error(404, "no such run");
            } else {
                response.type = "application/octet-stream";
                response.body.assign(bytes->begin(), bytes->end());
                // The id comes from the recording's own hash, so its bytes never change and may be
                // cached for a day.
                response.headers = {{"Content-Disposition", "attachment; filename=\"wobbin-" + id.substr(0, 12) + ".wbr\""},
                                    {"Cache-Control", "public, max-age=86400"}};
            }
        } else if (method == "GET") {
            response = runState(id);
        } else if (method == "DELETE" && !wantsRecording) {
            response = remove(request, id);
        } else {
            response = error(405, "not a method of this address");
        }
    } else if (path.rfind("/api/table/", 0) == 0 && method == "GET") {
        // Drops "/api/table/", leaving the category's slug.
        response = table(path.substr(11));
    } else if (path == "/table" && (method == "GET" || method == "HEAD")) {
        response = page();
    } else if (path == "/awards.png" && method == "GET" && !awardIcons.empty()) {
        response.type = "image/png";
        response.lasting = &awardIcons;
        response.headers = {{"Cache-Control", "public, max-age=86400"}};
    } else if ((method == "GET" || method == "HEAD") && site && site->serve(request, response)) {
        // one of the web build's files
    } else if (path == "/" && (method == "GET" || method == "HEAD")) {
        response.status = 302;
        response.headers = {{"Location", "/table"}};
    } else {
        response = error(404, "nothing here");
    }
    // Added to every answer, errors too; Vary keeps caches from serving one origin's answer to
    // another.
    if (crossOrigin) {
        response.headers.emplace_back("Access-Control-Allow-Origin", origin);
        response.headers.emplace_back("Vary", "Origin");
    }
    return response;
}

HttpServer::Response BoardApi::ticket(const HttpServer::Request& request) {
    int retryAfter = 0;
    // Limited per client address; a refusal tells how many seconds to wait.
    if (!ticketLimit.allow(request.peer, retryAfter)) return tooSoon(retryAfter);
    const BoardStore::Ticket t = store.issueTicket(Clock::nowMs(), settings.ticketLifetimeMs);
    return reply(201, {{"ticket", t.id}, {"seed", t.seed}, {"expires", TablePage::date(t.expires)}});
}

BoardApi::Reading BoardApi::readRun(const std::string& text, std::uint64_t dataDigest, BoardStore::NewRun& run) {
    // Parsing without exceptions gives a discarded value on bad JSON, which is not an object and
    // so gets 400.
    const json body = json::parse(text, nullptr, false);
    if (!body.is_object()) return {400, "the body is not a JSON object"};
    // A missing field, or one that is not a string, reads as an empty string.
    const auto field = [&body](const char* name) {
        const auto found = body.find(name);
        return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    run.ticket = field("ticket");
    run.name = field("name");
    run.keyHash = keyHashOf(field("key"));
    // Checked in this order, so the first failing check names the problem: name, key, ticket,
    // recording.
    if (!validName(run.name)) return {400, "a name is 1 to 15 letters, digits and spaces"};
    if (run.keyHash.empty()) return {400, "a key is 64 hex digits"};
    if (run.ticket.empty()) return {400, "a run needs its ticket"};
    const auto bytes = crypto::fromBase64(field("recording"));
    if (!bytes || bytes->empty()) return {400, "the recording is not base64"};
    run.recording = *bytes;
    // The id is the first 32 hex digits of the recording's SHA-256, so the same recording sent
    // again gets the same id and admit answers kKnown.
    run.id = crypto::sha256Hex(run.recording).substr(0, 32);
    Recording recording;
    // A recording the board can read but will not accept is refused with 422 and its reason.
    if (const std::string why = RunCheck::admissible(run.recording, dataDigest, recording); !why.empty())
        return {422, why};
    run.category = BoardStore::categoryOf(recording);
    run.seed = recording.seed;
    return {};
}

HttpServer::Response BoardApi::submit(const HttpServer::Request& request) {
    int retryAfter = 0;
    if (!runLimit.allow(request.peer, retryAfter)) return tooSoon(retryAfter);
    BoardStore::NewRun run;
    const Reading read = readRun(request.body, settings.dataDigest, run);
    // A 422 goes out as a refusal with state "refused"; other statuses as plain errors.
    if (read.status == 422) return refused(read.why);
    if (read.status != 0) return error(read.status, read.why);
    switch (store.admit(run, Clock::nowMs(), settings.queueLimit)) {
    case BoardStore::Admission::kQueued:
        // The verifiers are woken only for a newly queued run.
        verifiers.wake();
        return reply(202, {{"run", run.id}, {"state", "queued"}});
    case BoardStore::Admission::kKnown:
        return runState(run.id);
    case BoardStore::Admission::kUnknownTicket:
        return refused("its ticket is not one this board issued");
    case BoardStore::Admission::kUsedTicket:
        return refused("its ticket was used by another run");
    case BoardStore::Admission::kExpiredTicket:
        return refused("its ticket has expired");
    case BoardStore::Admission::kWrongSeed:
        return refused("it was not played on its ticket's seed");
    case BoardStore::Admission::kQueueFull: {
        HttpServer::Response r = error(503, "the board is busy; send the run again later");
        r.headers.emplace_back("Retry-After", std::to_string(kQueueRetrySeconds));
        return r;
    }
    }
    // Reached only if admit returns none of the values above.
    return error(500, "the board failed");
}

HttpServer::Response BoardApi::runState(const std::string& id) {
    const auto run = store.run(id);
    if (!run) return error(404, "no such run");
    return reply(200, runJson(*run));
}

HttpServer::Response BoardApi::remove(const HttpServer::Request& request, const std::string& id) {
    // Deleting needs the player's key; a missing or malformed one gets 401 before the store is
    // asked.
    const std::string keyHash = keyHashOf(bearer(request));
    if (keyHash.empty()) return error(401, "send the player's key: Authorization: Bearer KEY");
    switch (store.remove(id, keyHash)) {
    case BoardStore::Removal::kRemoved:
        return reply(200, {{"run", id}, {"state", "deleted"}});
    case BoardStore::Removal::kNotYours:
        return error(403, "that run is another player's");
    case BoardStore::Removal::kUnknown:
        break;
    }
    // An unknown run gets 404.
    return error(404, "no such run");
}

HttpServer::Response BoardApi::mine(const HttpServer::Request& request) {
    const std::string keyHash = keyHashOf(bearer(request));
    if (keyHash.empty()) return error(401, "send the player's key: Authorization: Bearer KEY");
    json runs = json::array();
    // Every run sent under this key, in the store's order.
    for (const BoardStore::Run& r : store.runsOf(keyHash)) runs.push_back(runJson(r));
    return reply(200, {{"runs", runs}});
}

HttpServer::Response BoardApi::table(const std::string& slug) {
    const int category = Category::fromSlug(slug);
    // fromSlug gives 0 for an unknown slug.
    if (category == 0) return error(404, "no such table");
    json rows = json::array();
    for (const BoardStore::Run& r : store.table(category, TablePage::kRows)) {
        json j = runJson(r);
        // Table rows always carry their rank, even where runJson left it out, and drop "ranked".
        j["rank"] = r.rank;
        j.erase("ranked");
        rows.push_back(j);
    }
    return reply(200, {{"category", slug}, {"categoryName", Category::label(category)}, {"runs", rows}});
}

HttpServer::Response BoardApi::page() {
    HttpServer::Response r;
    r.type = "text/html; charset=utf-8";
    // The page may use inline styles and images from its own origin, such as the award icons, and
    // nothing else.
    r.headers = {{"Cache-Control", "no-cache"},
                 {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'"}};
    std::shared_ptr<const std::string> html;
    {
        std::lock_guard<std::mutex> hold(pageLock);
        // Only the pointer is taken under the lock; the string stays alive through html even if
        // the drawing thread swaps in a new page.
        html = pageHtml;
    }
    r.body = *html;
    return r;
}
