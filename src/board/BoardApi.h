#pragma once

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "board/BoardStore.h"
#include "board/HttpServer.h"
#include "board/RateLimiter.h"
#include "board/SiteFiles.h"
#include "board/Verifiers.h"

// The board's HTTP face: JSON under /api/ (a ticket, a run sent, a run's
// state and recording, a player's runs and their deletion, each category's
// table), the world table's page at /table, and the web build's files when
// the board serves them (--site).
class BoardApi {
public:
    struct Settings {
        std::uint64_t dataDigest = 0;
        int queueLimit = 1000;
        std::int64_t ticketLifetimeMs = 7LL * 24 * 3600 * 1000;
        double ticketsPerMinute = 30, runsPerMinute = 30;
        // The game's page, where the table's runs are watched, when it is
        // not among the board's own files, and the board's own address as
        // that page reaches it.
        std::string gamePage;
        std::string publicUrl;
        // The origin of a game page elsewhere, which may call the API.
        std::string allowedOrigin;
    };

    BoardApi(BoardStore& store, Verifiers& verifiers, const SiteFiles* site, Settings settings);
    ~BoardApi();
    BoardApi(const BoardApi&) = delete;
    BoardApi& operator=(const BoardApi&) = delete;

    HttpServer::Response handle(const HttpServer::Request& request);
    // Whether answering may wait on the store: the API's calls do, the
    // table page, the icons and the site's files never.
    static bool waitsOnStore(const HttpServer::Request& request);

    // A sent run's body read and checked at the door: status 0 with the
    // run, else 400 (a request the board cannot read) or 422 (a run it
    // refuses) with why.
    struct Reading {
        int status = 0;
        std::string why;
    };
    static Reading readRun(const std::string& body, std::uint64_t dataDigest, BoardStore::NewRun& run);

private:
    HttpServer::Response ticket(const HttpServer::Request& request);
    HttpServer::Response submit(const HttpServer::Request& request);
    HttpServer::Response runState(const std::string& id);
    HttpServer::Response remove(const HttpServer::Request& request, const std::string& id);
    HttpServer::Response mine(const HttpServer::Request& request);
    HttpServer::Response table(const std::string& slug);
    HttpServer::Response page();
    // Draws the table page again every second on a thread of its own, so
    // no request waits for the database to draw it.
    void drawPages();
    std::string drawPage();
    // The hash of the secret key a request carries (Authorization: Bearer
    // KEY), or an empty string.
    static std::string keyHashOf(const std::string& key);
    std::string watchLink(const std::string& id) const;

    BoardStore& store;
    Verifiers& verifiers;
    const SiteFiles* site;
    Settings settings;
    RateLimiter ticketLimit, runLimit;
    std::string awardIcons;
    // The table page as last drawn.
    std::mutex pageLock;
    std::condition_variable pageWake;
    std::shared_ptr<const std::string> pageHtml;
    bool stopping = false;
    std::thread pageDrawer;
};
