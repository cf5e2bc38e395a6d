// Records the games tests/replays holds: one a difficulty and a Beer
// Challenge, each played headless by a bot through the real play loop and
// written by the real recorder, then replayed to check it reaches its end.
// Usage: wobbin_record_games <wobbin.dat> <out folder>
// Or one game of the bot's on a given seed, as the board's tests and load
// script want them: it quits after the given ticks of play (0: never).
//        wobbin_record_games <wobbin.dat> --game <seed> <difficulty 1-4>
//                            <beer 0|1> <quit after> <out file>
#include <allegro.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BotGame.h"
#include "play/HeadlessGame.h"
#include "play/PlayTape.h"

namespace fs = std::filesystem;

namespace {
struct Plan {
    const char* file;
    int difficulty;
    int beer;
    bool pauses;
};
constexpr Plan kPlans[] = {
    {"very-easy.wbr", 1, 0, true},
    {"easy.wbr", 2, 0, false},
    {"normal.wbr", 3, 0, true},
    {"hard.wbr", 4, 0, false},
    {"beer-challenge.wbr", 3, 1, false},
};
// The first bot whose game lasts two minutes of play is kept; failing that,
// the longest of the ones tried.
constexpr std::uint32_t kWantedTicks = 2 * 60 * 330;
constexpr unsigned kBots = 200;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "wobbin_record_games: %s\n", why.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const bool one = argc == 8 && std::string(argv[2]) == "--game";
    if (argc != 3 && !one) {
        std::fprintf(stderr,
                     "usage: %s <wobbin.dat> <out folder>\n"
                     "       %s <wobbin.dat> --game <seed> <difficulty> <beer> <quit after> <out file>\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (const std::string problem = HeadlessGame::start(argv[1]); !problem.empty())
        fail(std::string("cannot use ") + argv[1] + ": " + problem);
    if (one) {
        BotGame g;
        g.botSeed = g.gameSeed = static_cast<std::uint32_t>(std::stoul(argv[3]));
        g.difficulty = std::stoi(argv[4]);
        g.beer = std::stoi(argv[5]);
        g.quitAfter = std::stoi(argv[6]);
        const Recording r = g.play();
        if (const std::string failure = r.save(argv[7]); !failure.empty())
            fail(std::string("cannot write ") + argv[7] + ": " + failure);
        std::printf("%s: score %d, %u ticks\n", argv[7], r.score, r.ticks);
        return 0;
    }
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);

    for (const Plan& plan : kPlans) {
        const std::string path = (out / plan.file).string();
        Recording best;
        for (unsigned seed = 1; seed <= kBots; seed++) {
            BotGame g;
            g.botSeed = g.gameSeed = plan.difficulty * 1000 + plan.beer * 10000 + seed;
            g.difficulty = plan.difficulty;
            g.beer = plan.beer;
            g.pauses = plan.pauses;
            const Recording r = g.play();
            if (r.ticks > best.ticks) best = r;
            if (r.ticks >= kWantedTicks) break;
        }
        if (const std::string failure = best.save(path); !failure.empty()) fail("cannot write " + path + ": " + failure);
        if (HeadlessGame::replay(best).outcome != PlayTape::kReached) fail(path + " does not replay to its end");
        const char* ending = best.ending == Recording::DIED ? "died" : best.ending == Recording::SURFACED ? "surfaced" : "quit";
        std::printf("%s: %s, score %d, %u ticks (%u:%02u of play), %zu bytes\n", plan.file, ending, best.score,
                    best.ticks, best.ticks / 330 / 60, best.ticks / 330 % 60, best.encode().size());
    }
    return 0;
}
