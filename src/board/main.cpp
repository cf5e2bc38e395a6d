// wobbin-board: the Wobbin world table. See --help and the README.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/GameData.h"
#include "app/GameFiles.h"
#include "board/BoardApi.h"
#include "board/BoardOptions.h"
#include "board/BoardStore.h"
#include "board/HttpServer.h"
#include "board/SiteFiles.h"
#include "board/Verifiers.h"
#include "play/HeadlessGame.h"

namespace {
// Prints the reason and returns exit status 1, so main can return fail(...) directly.
int fail(const std::string& why) {
    std::fprintf(stderr, "wobbin-board: %s\n", why.c_str());
    return 1;
}

// One serving board a SQLite folder: a second would claim the first's runs.
// A board started again at once after its predecessor was killed waits a
// moment for the lock the dying one's replays still held.
bool lockFolder(const std::string& folder) {
    // The result is ignored: an existing folder is fine, and any other problem shows up when open
    // fails.
    mkdir(folder.c_str(), 0700);
    const int fd = open((folder + "/board.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Forty tries 50 ms apart wait about two seconds in all before giving up.
    for (int tries = 0; tries < 40; tries++) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // held until the process ends
        usleep(50000);
    }
    return false;
}

// Hundreds of connections need as many files.
void raiseFileLimit() {
    rlimit files{};
    // Raises only the soft limit, and only up to the hard one, which needs no privilege.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::string dataFileFor(const BoardOptions& o) {
    // The data file comes from --data first, then the site's data folder, then the game's own
    // search.
    if (!o.dataFile.empty()) return o.dataFile;
    if (!o.site.empty()) return o.site + "/data/wobbin.dat";
    gameFiles.locate();
    return gameFiles.dataFile;
}

// Prints the change and returns 0, or returns 1 when the store knows no such run.
int hide(BoardStore& store, const std::string& run, bool hidden) {
    if (!store.hide(run, hidden)) return fail("no run " + run);
    std::printf("run %s is %s the table\n", run.c_str(), hidden ? "off" : "back on");
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const BoardOptions o = BoardOptions::parse(argc, argv);
    switch (o.action) {
    case BoardOptions::kHelp:
        std::fputs(BoardOptions::helpText().c_str(), stdout);
        return 0;
    case BoardOptions::kVersion:
        std::printf("wobbin-board %s\n", WOBBIN_VERSION);
        return 0;
    // Usage mistakes exit with status 2, other failures with 1.
    case BoardOptions::kMistake:
        std::fprintf(stderr, "wobbin-board: %s\nTry 'wobbin-board --help' for more information.\n", o.mistake.c_str());
        return 2;
    default:
        break;
    }

    BoardStore store(o.db);
    try {
        store.open();
        // Hiding and unhiding return before the folder lock is taken, so they work while a board
        // is serving.
        if (o.action == BoardOptions::kHide || o.action == BoardOptions::kUnhide)
            return hide(store, o.run, o.action == BoardOptions::kHide);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Only SQLite needs the lock; a Postgres store may be shared by several boards.
    if (!store.isPostgres() && !lockFolder(o.db)) return fail("another wobbin-board serves " + o.db);

    const std::string dataFile = dataFileFor(o);
    if (dataFile.empty()) return fail("no data file: give --data FILE");
    // HeadlessGame::start must succeed before checkers run or awardIcons is called, since both use
    // the loaded data.
    if (const std::string problem = HeadlessGame::start(dataFile); !problem.empty())
        return fail("cannot use " + dataFile + ": " + problem);

    std::unique_ptr<SiteFiles> site;
    if (!o.site.empty()) {
        site = std::make_unique<SiteFiles>();
        if (const std::string problem = site->load(o.site); !problem.empty()) return fail(problem);
    }

    // The signals that end the board are taken by this thread alone, below.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    // Blocked before any thread starts, so every thread created later inherits the mask and only
    // sigwait below receives these signals.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    // Writing to a connection the client closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    raiseFileLimit();

    Verifiers::Settings checking;
    checking.workers = o.checkers;
    checking.cpuSeconds = o.checkSeconds;
    // Six seconds of stale time per second of CPU limit: 10 seconds allowed gives 60,000 ms.
    checking.staleMs = 6000LL * o.checkSeconds;
    checking.dataDigest = gameDataDigest;
    checking.alone = !store.isPostgres();
    checking.quiet = o.quiet;
    Verifiers verifiers(store, checking);

    BoardApi::Settings api;
    api.dataDigest = gameDataDigest;
    api.queueLimit = o.queue;
    // Days to milliseconds: 2 days gives 172,800,000.
    api.ticketLifetimeMs = o.ticketDays * 24LL * 3600 * 1000;
    api.ticketsPerMinute = o.ticketsPerMinute;
    api.runsPerMinute = o.runsPerMinute;
    api.gamePage = o.gamePage;
    api.publicUrl = o.publicUrl;
    api.allowedOrigin = o.allowedOrigin;
    BoardApi board(store, verifiers, site.get(), api);

    HttpServer::Limits limits;
    limits.threads = static_cast<unsigned>(o.threads);
    limits.connections = static_cast<unsigned>(o.connections);
    limits.idleSeconds = static_cast<unsigned>(o.idleSeconds);
    HttpServer server([&board](const HttpServer::Request& r) { return board.handle(r); }, BoardApi::waitsOnStore,
                      limits);
    if (const std::string problem = server.start(o.address, o.port); !problem.empty()) return fail(problem);
    // Checkers start only after the server is listening, so a failed start leaves no threads to
    // stop.
    verifiers.start();
    std::printf("wobbin-board: the table is at http://%s:%d/table%s\n", o.address.c_str(), server.port(),
                site ? ", the game at /" : "");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&ending, &signal);
    // The server stops first so no new runs are queued while the checkers are joined.
    server.stop();
    verifiers.stop();
    return 0;
}
