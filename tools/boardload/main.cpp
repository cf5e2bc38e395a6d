// Loads a wobbin-board as many players would, on loopback: it takes a
// ticket for each run, has the bot play each game on its ticket's seed
// (headless, through the real play loop), then sends them from many clients
// at once, each polling its run until the board has verified or refused it,
// while the table page is asked for at a steady rate. It prints what came of
// every run and the times it took, and fails when a run is lost or judged
// wrongly, or a bound given is passed.
//   wobbin_board_load <wobbin.dat> --board URL [--runs N] [--clients N]
//       [--page-rate PER_SECOND] [--forged PERCENT] [--play SECONDS_MIN SECONDS_MAX]
//       [--accepted FILE] [--max-p95 SECONDS] [--max-page-p99 MS] [--give-up SECONDS]
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BotGame.h"
#include "app/Base64.h"
#include "play/HeadlessGame.h"

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {
struct Options {
    std::string data, board, acceptedFile;
    int runs = 2000, clients = 50;
    double pageRate = 200, forged = 5, playMin = 2, playMax = 40;
    double maxP95 = 0, maxPageP99 = 0;
    double giveUp = 600;  // a run not judged by then is lost
};

// Ends the tool with status 2, which keeps setup and usage errors apart from the status 1 that a
// FAIL verdict returns.
[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "wobbin_board_load: %s\n", why.c_str());
    std::exit(2);
}

// argv[1] is always the data file; the options that follow may come in any order, and each one
// reads its value through next(), which stops the tool when the value is missing.
Options parse(int argc, char** argv) {
    Options o;
    if (argc < 2) fail("usage: wobbin_board_load <wobbin.dat> --board URL [options]");
    o.data = argv[1];
    for (int i = 2; i < argc; i++) {
        const std::string a = argv[i];
        const auto next = [&]() -> std::string {
            if (i + 1 >= argc) fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "--board") o.board = next();
        else if (a == "--runs") o.runs = std::stoi(next());
        else if (a == "--clients") o.clients = std::stoi(next());
        else if (a == "--page-rate") o.pageRate = std::stod(next());
        else if (a == "--forged") o.forged = std::stod(next());
        else if (a == "--play") { o.playMin = std::stod(next()); o.playMax = std::stod(next()); }
        else if (a == "--accepted") o.acceptedFile = next();
        else if (a == "--max-p95") o.maxP95 = std::stod(next());
        else if (a == "--max-page-p99") o.maxPageP99 = std::stod(next());
        else if (a == "--give-up") o.giveUp = std::stod(next());
        else fail("unknown option " + a);
    }
    if (o.board.empty()) fail("--board URL is needed");
    if (o.board.back() != '/') o.board += '/';
    return o;
}


// Nearest rank by index: with 20 sorted values, p 0.5 picks index 10 and p 0.95 picks index 19; p
// 1.0 gives 20, which the clamp turns into 19, the maximum. The vector is taken by value, so the
// caller's copy stays unsorted.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

// Many requests at once on libcurl's multi interface; each calls back with
// its status (0 for no answer) and body.
class Requests {
public:
    using Done = std::function<void(long status, const std::string& body)>;
    Requests() : multi(curl_multi_init()) {}
    ~Requests() { curl_multi_cleanup(multi); }

    // Each transfer lives on the heap until run() reports it done. Its pointer is passed as both
    // WRITEDATA and PRIVATE, so the write callback and run() can find it. The body is kept in
    // t->sent because CURLOPT_POSTFIELDS does not copy the data it points to.
    void add(const std::string& method, const std::string& url, const std::string& body, Done done) {
        auto* t = new Transfer{std::move(done), body, {}, curl_easy_init(), nullptr};
        curl_easy_setopt(t->easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(t->easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST") {
            t->headers = curl_slist_append(nullptr, "Content-Type: application/json");
            curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->sent.c_str());
            curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->sent.size()));
        }
        // A transfer that times out ends without CURLE_OK, so its callback gets status 0 and the
        // load counts it as no answer.
        curl_easy_setopt(t->easy, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(t->easy, CURLOPT_NOSIGNAL, 1L);
        // The unary plus turns the captureless lambda into a plain function pointer, which
        // curl_easy_setopt's variadic argument needs. Returning s * n tells libcurl that every
        // byte was taken.
        curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* to) {
            static_cast<Transfer*>(to)->received.append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t);
        curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t);
        curl_multi_add_handle(multi, t->easy);
        active++;
    }

    // Runs transfers for up to `ms`, calling back the ones that end.
    void run(int ms) {
        // Performs once, hands each finished transfer to its callback, then waits up to `ms` for
        // activity, so a call can return sooner. A callback may add new transfers, as askTicket's
        // retry does; those start on a later perform.
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            long status = 0;
            // Status stays 0 when the transfer failed, for example on a refused connection or a
            // timeout.
            if (m->data.result == CURLE_OK) curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headers);
            active--;
            // The handle is already removed and cleaned up; the unique_ptr deletes the Transfer
            // once done returns, or if done throws.
            std::unique_ptr<Transfer> owned(t);
            owned->done(status, owned->received);
        }
        curl_multi_poll(multi, nullptr, 0, ms, nullptr);
    }
    // Transfers added and not yet called back. The loops in main use it to cap the number of
    // requests at once and to drain what remains before leaving.
    int active = 0;

private:
    struct Transfer {
        Done done;
        std::string sent, received;
        CURL* easy;
        curl_slist* headers;
    };
    CURLM* multi;
};

// `seconds` first holds the time of sending, counted from the clock's epoch; once the run is
// judged, it holds the time from that sending to the verdict.
struct Run {
    std::string ticket, body, id;
    std::uint32_t seed = 0;
    std::uint32_t ticks = 0;
    bool forged = false;
    std::string outcome;  // verified, refused
    double seconds = 0;
};
}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // start returns an empty text on success, otherwise the problem to report.
    if (const std::string problem = HeadlessGame::start(o.data); !problem.empty()) fail(problem);
    std::vector<Run> runs(static_cast<std::size_t>(o.runs));
    Requests requests;

    // Tickets, as many at once as there are clients.
    const auto ticketsStart = Clock::now();
    std::size_t asked = 0, got = 0;
    // A std::function so the callback can call it again: a failed or unreadable ticket answer asks
    // again at once for the same index. Only a 201 with a JSON object counts toward `got`.
    std::function<void(std::size_t)> askTicket = [&](std::size_t i) {
        requests.add("POST", o.board + "api/tickets", "{}", [&, i](long status, const std::string& body) {
            const json j = json::parse(body, nullptr, false);
            if (status != 201 || !j.is_object()) return askTicket(i);
            runs[i].ticket = j.value("ticket", "");
            runs[i].seed = j.value("seed", 0u);
            got++;
        });
    };
    // Keeps at most o.clients ticket requests out at a time until every run has a ticket.
    while (got < runs.size()) {
        while (asked < runs.size() && requests.active < o.clients) askTicket(asked++);
        requests.run(50);
    }
    const double ticketSeconds = std::chrono::duration<double>(Clock::now() - ticketsStart).count();

    // The games, played by the bot on each ticket's seed; a share of them
    // forged (a score raised after the game), which the board must refuse.
    const auto playStart = Clock::now();
    // A fixed seed, so the same options give the same play lengths and the same forged runs every
    // time the tool runs.
    std::mt19937 choose(12345);
    std::uniform_real_distribution<double> play(o.playMin, o.playMax);
    const std::string key(64, 'a');
    std::uint64_t allTicks = 0;
    for (std::size_t i = 0; i < runs.size(); i++) {
        BotGame g;
        // Each run gets its own bot seed; difficulty cycles through 1 to 4, and beer is on for i =
        // 9, 19, 29 and so on.
        g.botSeed = static_cast<unsigned>(i + 1);
        g.gameSeed = runs[i].seed;
        g.difficulty = 1 + static_cast<int>(i % 4);
        g.beer = i % 10 == 9;
        // Seconds of play times 330 ticks a second, the same rate the summary divides by; 10 s
        // gives 3300 ticks.
        g.quitAfter = static_cast<int>(play(choose) * 330);
        Recording r = g.play();
        // Forges one run in each span of 100 / forged indices. With 5 the span is 20, so runs 0,
        // 20, 40 and so on are forged. With 30 the span is 3.33, so runs 0, 4 and 7 of the first
        // ten are forged: 30 %.
        runs[i].forged = o.forged > 0 && std::fmod(static_cast<double>(i), 100.0 / o.forged) < 1.0;
        // The score no longer matches what a replay of the recorded input yields.
        if (runs[i].forged) r.score += 1000;
        runs[i].ticks = r.ticks;
        allTicks += r.ticks;
        // Each run its own player, so each one stands on the table.
        char player[65];
        // The key is i + 1 as 64 zero-padded hex digits (run 0 gets "00…01"), so every run has a
        // distinct player.
        std::snprintf(player, sizeof player, "%064zx", i + 1);
        runs[i].body = json{{"ticket", runs[i].ticket}, {"name", "Load " + std::to_string(i)}, {"key", player},
                            {"recording", Base64::encode(r.encode())}}
                           .dump();
    }
    const double playSeconds = std::chrono::duration<double>(Clock::now() - playStart).count();

    // The load: each client sends a run and asks after it until it is
    // judged; the page is asked for at a steady rate meanwhile.
    std::ofstream accepted;
    // Each accepted run's id goes out with "forged" or "genuine", flushed at once so the file is
    // complete even if the tool stops early.
    if (!o.acceptedFile.empty()) accepted.open(o.acceptedFile);
    const auto loadStart = Clock::now();
    std::size_t next = 0, judged = 0, busy = 0, failures = 0;
    std::vector<double> pageMs;
    int pageErrors = 0;
    // An entry below runs.size() means "poll run i"; an entry of i + runs.size() means "send run i
    // again".
    std::deque<std::pair<Clock::time_point, std::size_t>> later;  // polls and retries
    std::function<void(std::size_t, Clock::time_point)> send, poll;
    // sentAt is the time of this attempt, so a resent run's latency counts from its last sending.
    // A 200 or 202 with a JSON object is taken as accepted, and the first poll follows 100 ms
    // later. Any other answer sends the run again, after 1 s for a 503 and after 250 ms otherwise.
    send = [&](std::size_t i, Clock::time_point sentAt) {
        requests.add("POST", o.board + "api/runs", runs[i].body, [&, i, sentAt](long status, const std::string& body) {
            const json j = json::parse(body, nullptr, false);
            if ((status == 202 || status == 200) && j.is_object()) {
                runs[i].id = j.value("run", "");
                if (accepted.is_open()) accepted << runs[i].id << (runs[i].forged ? " forged\n" : " genuine\n") << std::flush;
                later.emplace_back(Clock::now() + std::chrono::milliseconds(100), i);
                runs[i].seconds = std::chrono::duration<double>(sentAt.time_since_epoch()).count();
            } else {
                busy += status == 503;
                failures += status == 0;
                later.emplace_back(Clock::now() + std::chrono::milliseconds(status == 503 ? 1000 : 250), i + runs.size());
            }
        });
    };
    // A 404 marks the run lost but still counts it as judged, so the loop can finish. Any answer
    // other than a final state polls again after 100 ms.
    poll = [&](std::size_t i, Clock::time_point) {
        requests.add("GET", o.board + "api/runs/" + runs[i].id, "", [&, i](long status, const std::string& body) {
            const json j = json::parse(body, nullptr, false);
            const std::string state = j.is_object() ? j.value("state", "") : "";
            if (status == 404) {
                runs[i].outcome = "lost";  // accepted, then forgotten
                judged++;
            } else if (status == 200 && (state == "verified" || state == "refused")) {
                runs[i].outcome = state;
                runs[i].seconds = std::chrono::duration<double>(Clock::now().time_since_epoch()).count() - runs[i].seconds;
                judged++;
            } else {
                failures += status == 0;
                later.emplace_back(Clock::now() + std::chrono::milliseconds(100), i);
            }
        });
    };
    int inFlight = 0;  // clients with a run under way
    auto nextPage = Clock::now();
    // One page request every 1 / pageRate seconds: 5 ms at 200 per second.
    const auto pageEvery = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / o.pageRate));
    while (judged < runs.size()) {
        const auto now = Clock::now();
        // Runs still unjudged keep an empty outcome, and the tally counts them as lost.
        if (now - loadStart > std::chrono::duration<double>(o.giveUp)) break;
        while (inFlight < o.clients && next < runs.size()) {
            send(next++, now);
            inFlight++;
        }
        // Resends are appended with longer delays than polls, so the queue is sorted (by time
        // first) before the due entries are taken from its front.
        std::sort(later.begin(), later.end());
        while (!later.empty() && later.front().first <= now) {
            const std::size_t i = later.front().second;
            later.pop_front();
            if (i >= runs.size())
                send(i - runs.size(), now);
            else
                poll(i, now);
        }
        if (o.pageRate > 0) {
            // Catches up when the loop falls behind: at 200 per second, 12 ms since the last page
            // sends two or three requests at once, which keeps the average rate.
            while (nextPage <= now) {
                const auto asked = Clock::now();
                requests.add("GET", o.board + "table", "", [&, asked](long status, const std::string&) {
                    if (status != 200) pageErrors++;
                    pageMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                });
                nextPage += pageEvery;
            }
        }
        // A short wait keeps the due times of polls and page requests close to their schedule.
        requests.run(5);
        // A run occupies a client from its sending until it has an outcome, resends included.
        inFlight = static_cast<int>(std::count_if(runs.begin(), runs.begin() + static_cast<long>(next),
                                                  [](const Run& r) { return r.outcome.empty(); }));
    }
    // Measured before the drain. The drain keeps every callback, which refers to locals of main,
    // from outliving them; page answers that arrive during it still add to pageMs.
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
    while (requests.active > 0) requests.run(50);

    int verified = 0, refused = 0, wrong = 0, lost = 0;
    std::vector<double> latencies;
    for (const Run& r : runs) {
        verified += r.outcome == "verified";
        refused += r.outcome == "refused";
        // Lost covers both the 404 case and the runs never judged before give-up.
        lost += r.outcome != "verified" && r.outcome != "refused";
        // Wrong means a forged run was verified or a genuine one refused.
        wrong += (r.outcome == "verified" && r.forged) || (r.outcome == "refused" && !r.forged);
        if (!r.outcome.empty()) latencies.push_back(r.seconds);
    }
    const double p95 = percentile(latencies, 0.95), pageP99 = percentile(pageMs, 0.99);
    std::printf("runs: %d sent by %d clients, %d verified, %d refused (%d forged), %d judged wrongly, %d lost\n",
                o.runs, o.clients, verified, refused,
                static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const Run& r) { return r.forged; })), wrong,
                lost);
    // Average seconds of play per run: all ticks divided by the runs and by 330 ticks a second.
    std::printf("games: %.1f s of play each on average (%llu ticks in all), played by the bot in %.1f s; tickets in %.1f s\n",
                static_cast<double>(allTicks) / o.runs / 330.0, static_cast<unsigned long long>(allTicks), playSeconds, ticketSeconds);
    // Throughput and speed against real time: 2000 runs judged in 100 s is 20 runs/s, and 42000 s
    // of play judged in those 100 s is 420x.
    std::printf("submission to verdict: p50 %.3f s, p95 %.3f s, max %.3f s; all judged in %.1f s (%.0f runs/s, %.0fx real time)\n",
                percentile(latencies, 0.5), p95, percentile(latencies, 1.0), loadSeconds, o.runs / loadSeconds,
                static_cast<double>(allTicks) / 330.0 / loadSeconds);
    std::printf("answers 503 (queue full): %zu; no answer: %zu\n", busy, failures);
    if (o.pageRate > 0)
        std::printf("table page: %zu requests (%.0f/s), p50 %.1f ms, p99 %.1f ms, max %.1f ms, %d errors\n",
                    pageMs.size(), pageMs.size() / loadSeconds, percentile(pageMs, 0.5), pageP99,
                    percentile(pageMs, 1.0), pageErrors);
    // Wrong or lost runs and page errors always fail. The two bounds count only when given above
    // zero: p95 in seconds, page p99 in milliseconds.
    bool ok = wrong == 0 && lost == 0 && pageErrors == 0;
    if (o.maxP95 > 0 && p95 > o.maxP95) ok = false;
    if (o.maxPageP99 > 0 && pageP99 > o.maxPageP99) ok = false;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
