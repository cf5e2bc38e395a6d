#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "play/Fnv1a.h"
#include "play/PlayFixture.h"
#include "play/PlayResult.h"
#include "play/PlayTape.h"
#include "play/Recording.h"

namespace fs = std::filesystem;

// Games recorded and replayed headless through the real play loop, and the
// reader of replay files.
class ReplayTest : public PlayFixture {
protected:
    void TearDown() override {
        game.tape = nullptr;
        game.keepsFiles = true;
        fs::remove(path);
        PlayFixture::TearDown();
    }

    // Plays passes of some ticks each until the play loop leaves them.
    int playPasses(const std::function<void(int)>& player, int longest, int ticksPerPass) {
        int result = PLAY_CONTINUE;
        for (int pass = 0; pass < longest && result == PLAY_CONTINUE; pass++) {
            player(pass);
            pendingTicks = ticksPerPass;
            result = game.playFrame();
        }
        return result;
    }

    // The pause screen's player: lets go of the keys, then after a while
    // presses and lets go of `key` (ENTER resumes, ESC quits).
    void answerPauses(int scancode, int after) {
        input::setScript([this, scancode, after] {
            pendingTicks = 1;
            const int poll = ++pausePolls;
            if (poll > after + 1000) throw std::runtime_error("the pause screen never ended");
            if (poll == 1) key[KEY_ENTER] = key[KEY_ESC] = 0;
            key[scancode] = poll == after;
        });
    }

    // A short game played live: started with ENTER, steered, paused once and
    // left from a second pause. What was written.
    Recording recordAGame() {
        game.keepsFiles = false;
        PlayTape tape(PlayTape::kRecord, path);
        game.tape = &tape;
        game.difficulty = 2;
        game.startGame();
        const auto player = [this](int pass) {
            key[KEY_ENTER] = pass == 300 || pass == 1500;  // start, then pause
            key[KEY_LEFT] = pass % 400 < 150;
            key[KEY_RIGHT] = pass % 400 > 250;
            key[KEY_UP] = pass % 300 < 100;
            key[KEY_ESC] = pass == 3000;
            if (key[KEY_ENTER] || key[KEY_ESC]) pausePolls = 0;
            answerPauses(pass == 3000 ? KEY_ESC : KEY_ENTER, 40);
        };
        EXPECT_EQ(playPasses(player, 4000, 1), PLAY_TO_MENU);
        EXPECT_EQ(tape.outcome, PlayTape::kWritten);
        EXPECT_EQ(game.tape, nullptr);  // only the next game is recorded
        Recording written;
        EXPECT_EQ(Recording::load(path, written), "");
        return written;
    }

    // Replays a recording headless to its end; the tape tells how it went.
    PlayTape replay(const Recording& recording) {
        PlayTape tape(PlayTape::kReplay, path, recording);
        game.tape = &tape;
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        answerPauses(KEY_ENTER, 1000000);  // only the timer: the replay decides
        game.startGame();
        // Passes of three ticks: one ends early where a ready-state key sits.
        const int result = playPasses([](int) {}, 10000000, 3);
        EXPECT_EQ(result, PLAY_TO_MENU);
        game.tape = nullptr;
        return tape;
    }

    // The bytes of a sound file whose content is changed, sealed again with
    // its length and checksum, so the reader sees past them.
    static std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
        const std::size_t n = bytes.size();
        for (int i = 0; i < 4; i++) bytes[10 + i] = static_cast<std::uint8_t>(n >> (8 * i));
        Fnv1a sum;
        for (std::size_t i = 0; i + 8 < n; i++) sum.addByte(bytes[i]);
        for (int i = 0; i < 8; i++) bytes[n - 8 + i] = static_cast<std::uint8_t>(sum.value() >> (8 * i));
        return bytes;
    }

    std::string path = (fs::temp_directory_path() / ("wobbin_replay_" + std::to_string(getpid()) + ".wbr")).string();
    int pausePolls = 0;
};

TEST_F(ReplayTest, ARecordedGameReplaysToItsEndAndAChangedOneGoesApart) {
    const Recording written = recordAGame();
    EXPECT_EQ(written.ending, Recording::QUIT);
    EXPECT_EQ(written.difficulty, 2);
    ASSERT_EQ(written.events.size(), 3u);
    EXPECT_EQ(written.events[0].kind, Recording::START);
    EXPECT_EQ(written.events[0].tick, 301u);
    EXPECT_EQ(written.events[1].kind, Recording::PAUSE);
    EXPECT_EQ(written.events[1].pausedTicks, 40u);
    EXPECT_EQ(written.events[2].kind, Recording::PAUSE_QUIT);
    EXPECT_GE(written.digests.size(), 8u);
    const int score = world.score;

    // The world is stirred first: the replay sets what the game starts from.
    world.graceFromPower = 1;
    game.difficulty = 4;
    seedRandom(99);
    const PlayTape again = replay(written);
    EXPECT_EQ(again.outcome, PlayTape::kReached);
    EXPECT_EQ(again.ticks, written.ticks);
    EXPECT_EQ(world.score, score);

    // Other input from tick 1000 on: caught at the next digest.
    Recording changed = written;
    std::uint32_t tick = 0;
    for (Recording::Run& run : changed.runs) {
        if (tick >= 1000) run.bits ^= TickInput::RIGHT | TickInput::LEFT;
        tick += run.ticks;
    }
    const PlayTape apart = replay(changed);
    EXPECT_EQ(apart.outcome, PlayTape::kApart);
    EXPECT_GT(apart.apartTick, 1000u);
    EXPECT_LE(apart.apartTick, 1320u);
}

// The games in tests/replays, played by a bot at every difficulty and in a
// Beer Challenge (see tools/recordgames): the rules together, tick by tick.
TEST_F(ReplayTest, TheRecordedGamesReplayToTheirEnds) {
    struct Recorded {
        const char* file;
        int difficulty;
        int beer;
    };
    const Recorded games[] = {{"very-easy.wbr", 1, 0}, {"easy.wbr", 2, 0}, {"normal.wbr", 3, 0},
                          {"hard.wbr", 4, 0}, {"beer-challenge.wbr", 3, 1}};
    int pauses = 0, surfaced = 0;
    for (const Recorded& g : games) {
        SCOPED_TRACE(g.file);
        Recording r;
        ASSERT_EQ(Recording::load(std::string(WOBBIN_REPLAYS_DIR) + "/" + g.file, r), "");
        EXPECT_EQ(r.difficulty, g.difficulty);
        EXPECT_EQ(r.beerChallenge, g.beer);
        EXPECT_GE(r.ticks, 2u * 60 * 330);  // minutes of play
        const PlayTape tape = replay(r);
        EXPECT_EQ(tape.outcome, PlayTape::kReached) << "went apart at tick " << tape.apartTick;
        EXPECT_EQ(tape.ticks, r.ticks);
        EXPECT_EQ(world.score, r.score);
        EXPECT_EQ(static_cast<std::uint32_t>(world.checkpointsPassed), r.checkpointsPassed);
        for (const Recording::Event& e : r.events) pauses += e.kind == Recording::PAUSE;
        surfaced += r.ending == Recording::SURFACED;
    }
    EXPECT_GT(pauses, 0);
    EXPECT_GT(surfaced, 0);
}

TEST_F(ReplayTest, DamagedCutForeignAndFutureFilesAreRefusedWithTheirReason) {
    Recording r;
    r.seed = 7;
    r.addInput(0);
    r.addInput(TickInput::ENTER);
    r.addInput(TickInput::ENTER);
    r.events.push_back({Recording::LEAVE, 3, 0});
    r.digests.push_back(0x12345678);
    r.ending = Recording::QUIT;
    r.ticks = 3;
    r.score = -450;
    const std::vector<std::uint8_t> good = r.encode();
    Recording read;
    ASSERT_EQ(Recording::decode(good, read), "");
    EXPECT_EQ(read.encode(), good);
    EXPECT_EQ(read.runs.size(), 2u);
    EXPECT_EQ(read.score, -450);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string problem;
    };
    std::vector<std::uint8_t> damaged = good, cut = good, future = good;
    damaged[20] ^= 0x10;
    cut.resize(good.size() - 5);
    future[8] = 2;
    const std::string n = std::to_string(good.size());
    const Case cases[] = {
        {"damaged", damaged, "damaged: its checksum does not match"},
        {"cut", cut, "cut short: " + std::to_string(good.size() - 5) + " of " + n + " bytes"},
        {"foreign", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0, 0, 0}, "not a Wobbin recording"},
        {"empty", {}, "not a Wobbin recording"},
        {"future", future, "recorded by a newer Wobbin (format 2; this one reads format 1)"},
        {"longer", [&] { auto b = good; b.push_back(0); return b; }(), "damaged: 1 bytes past its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Recording::decode(c.bytes, read), c.problem);
    }

    // Every byte changed, even behind a correct checksum, and every length
    // cut: the reader refuses or reads a recording, and never reads outside.
    for (std::size_t i = 14; i + 8 < good.size(); i++) {
        for (std::uint8_t v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            std::vector<std::uint8_t> bytes = good;
            bytes[i] = v;
            const std::string problem = Recording::decode(resealed(bytes), read);
            EXPECT_TRUE(problem.empty() || problem.rfind("damaged: ", 0) == 0) << i << ": " << problem;
        }
    }
    for (std::size_t size = 0; size < good.size(); size++)
        EXPECT_NE(Recording::decode({good.begin(), good.begin() + size}, read), "");
}

TEST_F(ReplayTest, AFileThatCannotBeReadSaysWhy) {
    Recording r;
    EXPECT_EQ(Recording::load("/nonexistent/game.wbr", r), "No such file or directory");
    EXPECT_EQ(Recording::canSave("/nonexistent/game.wbr"), "No such file or directory");
    EXPECT_EQ(Recording::canSave(path), "");
    EXPECT_FALSE(fs::exists(path));  // the look leaves nothing behind
}
