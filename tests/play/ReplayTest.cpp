#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/KeyBindings.h"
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
        keyBindings = KeyBindings{};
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

    // The pause screen's player: lets go of the start and leave keys, then
    // after a while presses and lets go of `key` (start resumes, leave quits).
    void answerPauses(int scancode, int after) {
        input::setScript([this, scancode, after] {
            pendingTicks = 1;
            const int poll = ++pausePolls;
            if (poll > after + 1000) throw std::runtime_error("the pause screen never ended");
            if (poll == 1)
                key[keyBindings.scancodes[KeyBindings::START]] = key[keyBindings.scancodes[KeyBindings::LEAVE]] = 0;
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

    // A game of 700 ticks that was started at tick 10, paused at tick 20
    // for 40 ticks and ended by dying.
    static Recording aShortGame() {
        Recording r;
        r.seed = 7;
        r.difficulty = 2;
        r.runs = {{0, 300}, {TickInput::LEFT, 400}};
        r.events = {{Recording::START, 10, 0}, {Recording::PAUSE, 20, 40}};
        r.digests = {1, 2, 3};
        r.ending = Recording::DIED;
        r.ticks = 700;
        r.score = 1234;
        return r;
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

TEST_F(ReplayTest, ARecordingHoldsActionsSoItReplaysTheSameUnderOtherBindings) {
    // Played with keys of the player's own: A and D steer, P starts and
    // pauses, Q leaves.
    const std::optional<std::string> own[KeyBindings::kActions] = {"A", "D", {}, {}, {}, "P", "Q"};
    ASSERT_TRUE(keyBindings.bind(own).empty());
    game.keepsFiles = false;
    PlayTape tape(PlayTape::kRecord, path);
    game.tape = &tape;
    game.startGame();
    const auto player = [this](int pass) {
        key[KEY_P] = pass == 300 || pass == 1500;
        key[KEY_A] = pass % 400 < 150;
        key[KEY_D] = pass % 400 > 250;
        key[KEY_LEFT] = key[KEY_ENTER] = 1;  // not the player's keys now
        key[KEY_Q] = pass == 2500;
        if (key[KEY_P] || key[KEY_Q]) pausePolls = 0;
        answerPauses(pass == 2500 ? KEY_Q : KEY_P, 40);
    };
    ASSERT_EQ(playPasses(player, 3000, 1), PLAY_TO_MENU);
    ASSERT_EQ(tape.outcome, PlayTape::kWritten);
    Recording written;
    ASSERT_EQ(Recording::load(path, written), "");
    std::uint16_t held = 0;
    for (const Recording::Run& run : written.runs) held |= run.bits;
    EXPECT_EQ(held, TickInput::LEFT | TickInput::RIGHT | TickInput::ENTER | TickInput::ESC);
    ASSERT_EQ(written.events.size(), 3u);
    EXPECT_EQ(written.events[1].kind, Recording::PAUSE);
    const int score = world.score;

    // Replayed under the defaults, and then under yet others.
    keyBindings = KeyBindings{};
    PlayTape again = replay(written);
    EXPECT_EQ(again.outcome, PlayTape::kReached);
    EXPECT_EQ(world.score, score);
    const std::optional<std::string> others[KeyBindings::kActions] = {"RIGHT", "LEFT", "W", "Z", "X", "ESC", "ENTER"};
    ASSERT_TRUE(keyBindings.bind(others).empty());
    again = replay(written);
    EXPECT_EQ(again.outcome, PlayTape::kReached);
    EXPECT_EQ(world.score, score);
}

// A replay is checked against everything recorded: with any one of it
// changed, it goes apart where that lies, or at the next digest when only
// the world can tell (a game started a tick sooner or later).
TEST_F(ReplayTest, AReplayGoesApartWhereverItDiffersFromTheRecording) {
    const Recording written = recordAGame();
    const std::uint32_t end = written.ticks, pause = written.events[1].tick;
    const std::uint32_t afterStart = (written.events[0].tick / Recording::kDigestTicks + 1) * Recording::kDigestTicks;
    struct Case {
        const char* what;
        std::function<void(Recording&)> change;
        std::uint32_t apartTick;
    };
    const Case cases[] = {
        {"the score", [](Recording& r) { r.score++; }, end},
        {"the checkpoints", [](Recording& r) { r.checkpointsPassed++; }, end},
        {"the last digest", [](Recording& r) { r.finalDigest ^= 1; }, end},
        {"the first digest", [](Recording& r) { r.digests[0] ^= 1; }, 0},
        {"a digest on the way", [](Recording& r) { r.digests[3] ^= 1; }, 3 * Recording::kDigestTicks},
        {"the pause a tick later", [](Recording& r) { r.events[1].tick++; }, pause},
        {"the pause a tick sooner", [](Recording& r) { r.events[1].tick--; }, pause - 1},
        {"the start a tick later", [](Recording& r) { r.events[0].tick++; }, afterStart},
        {"the start a tick sooner", [](Recording& r) { r.events[0].tick--; }, afterStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording changed = written;
        c.change(changed);
        const PlayTape tape = replay(changed);
        EXPECT_EQ(tape.outcome, PlayTape::kApart);
        EXPECT_EQ(tape.apartTick, c.apartTick);
    }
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
    r.dataDigest = 0x0123456789ABCDEFULL;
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
    EXPECT_EQ(read.dataDigest, r.dataDigest);
    // A file of the first format, which had no data file's mark, still reads.
    Recording first = r;
    first.format = 1;
    const std::vector<std::uint8_t> older = first.encode();
    ASSERT_EQ(older.size(), good.size() - 8);
    ASSERT_EQ(Recording::decode(older, read), "");
    EXPECT_EQ(read.format, 1);
    EXPECT_EQ(read.dataDigest, 0u);
    EXPECT_EQ(read.encode(), older);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string problem;
    };
    std::vector<std::uint8_t> damaged = good, cut = good, future = good, overlong = good;
    damaged[20] ^= 0x10;
    overlong[30] |= 0x80;  // the count of input runs, followed by a zero byte
    overlong.insert(overlong.begin() + 31, 0);
    cut.resize(good.size() - 5);
    future[8] = 3;
    const std::string n = std::to_string(good.size());
    const Case cases[] = {
        {"damaged", damaged, "damaged: its checksum does not match"},
        {"cut", cut, "cut short: " + std::to_string(good.size() - 5) + " of " + n + " bytes"},
        {"foreign", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0, 0, 0}, "not a Wobbin recording"},
        {"empty", {}, "not a Wobbin recording"},
        {"future", future, "recorded by a newer Wobbin (format 3; this one reads format 2)"},
        {"longer", [&] { auto b = good; b.push_back(0); return b; }(), "damaged: 1 bytes past its end"},
        {"overlong", resealed(overlong), "damaged: a number is written longer than it is"},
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

// Numbers take seven bits a byte, low bits first: one more byte at each
// boundary, five at most. A hand-written number stands in for the pause's
// length (one byte when it is 0): the largest fits in five bytes, a larger
// one or a sixth byte is refused.
TEST_F(ReplayTest, NumbersGrowAByteEverySevenBitsUpToFive) {
    const auto withPause = [](std::uint32_t ticks) {
        Recording r = aShortGame();
        r.events[1].pausedTicks = ticks;
        return r.encode();
    };
    const std::vector<std::uint8_t> zero = withPause(0), one = withPause(1);
    ASSERT_EQ(zero.size(), one.size());
    std::size_t at = 0;
    while (zero[at] == one[at]) at++;

    struct Row {
        std::uint32_t value;
        std::size_t bytes;
    };
    for (const Row row : {Row{127, 1}, Row{128, 2}, Row{16383, 2}, Row{16384, 3}, Row{2097151, 3},
                          Row{2097152, 4}, Row{268435455, 4}, Row{268435456, 5}, Row{0xFFFFFFFF, 5}}) {
        SCOPED_TRACE(row.value);
        const std::vector<std::uint8_t> bytes = withPause(row.value);
        EXPECT_EQ(bytes.size(), zero.size() - 1 + row.bytes);
        Recording read;
        ASSERT_EQ(Recording::decode(bytes, read), "");
        EXPECT_EQ(read.events[1].pausedTicks, row.value);
    }

    struct Written {
        std::vector<std::uint8_t> number;
        std::string problem;
        std::uint32_t value;
    };
    const Written written[] = {
        {{0x80, 0x01}, "", 128},
        {{0xFF, 0xFF, 0xFF, 0x7F}, "", 268435455},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "", 0xFFFFFFFF},
        {{0x80, 0x80, 0x80, 0x80, 0x10}, "damaged: a number is too large", 0},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, "damaged: a number is too large", 0},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "damaged: a number is too large", 0},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(testing::PrintToString(w.number));
        std::vector<std::uint8_t> bytes(zero.begin(), zero.begin() + static_cast<long>(at));
        bytes.insert(bytes.end(), w.number.begin(), w.number.end());
        bytes.insert(bytes.end(), zero.begin() + static_cast<long>(at) + 1, zero.end());
        Recording read;
        EXPECT_EQ(Recording::decode(resealed(bytes), read), w.problem);
        if (w.problem.empty()) {
            EXPECT_EQ(read.events[1].pausedTicks, w.value);
        }
    }
    // The file's content ends inside a number.
    std::vector<std::uint8_t> cut(zero.begin(), zero.begin() + static_cast<long>(at));
    cut.push_back(0x80);
    cut.resize(cut.size() + 8);
    Recording read;
    EXPECT_EQ(Recording::decode(resealed(cut), read), "damaged: it ends inside a number");
}

// Every field a recording is refused for, next to the nearest value that
// is read; what is refused says why.
TEST_F(ReplayTest, EachFieldIsRefusedJustPastWhatItMayHold) {
    using Change = std::function<void(Recording&)>;
    struct Case {
        const char* what;
        Change change;
        std::string problem;  // empty: read as written
    };
    const auto setting = "damaged: a setting is neither 0 nor 1";
    const auto ending = "damaged: its events do not end it as it says";
    const auto outside = "damaged: an event lies outside the game";
    const Case cases[] = {
        {"difficulty 0", [](Recording& r) { r.difficulty = 0; }, "damaged: difficulty 0 is not 1 to 4"},
        {"difficulty 1", [](Recording& r) { r.difficulty = 1; }, ""},
        {"difficulty 4", [](Recording& r) { r.difficulty = 4; }, ""},
        {"difficulty 5", [](Recording& r) { r.difficulty = 5; }, "damaged: difficulty 5 is not 1 to 4"},
        {"low detail", [](Recording& r) { r.lowDetail = 1; }, ""},
        {"low detail 2", [](Recording& r) { r.lowDetail = 2; }, setting},
        {"beer", [](Recording& r) { r.beerChallenge = 1; }, ""},
        {"beer 2", [](Recording& r) { r.beerChallenge = 2; }, setting},
        {"grace", [](Recording& r) { r.graceFromPower = 1; }, ""},
        {"grace 2", [](Recording& r) { r.graceFromPower = 2; }, setting},
        {"every key", [](Recording& r) { r.runs[1].bits = TickInput::kAllBits; }, ""},
        {"an unknown key", [](Recording& r) { r.runs[1].bits = TickInput::kAllBits + 1; },
         "damaged: a tick holds unknown keys"},
        {"an empty run", [](Recording& r) { r.runs.insert(r.runs.begin() + 1, {TickInput::ENTER, 0}); },
         "damaged: a run of input has no ticks"},
        {"input short", [](Recording& r) { r.runs[1].ticks--; }, "damaged: its input does not cover its ticks"},
        {"input long", [](Recording& r) { r.runs[1].ticks++; }, "damaged: its input does not cover its ticks"},
        {"kind 0", [](Recording& r) { r.events[1].kind = static_cast<Recording::EventKind>(0); },
         "damaged: an event of unknown kind 0"},
        {"kind 5", [](Recording& r) { r.events[1].kind = static_cast<Recording::EventKind>(5); },
         "damaged: an event of unknown kind 5"},
        {"same tick", [](Recording& r) { r.events[1].tick = 10; }, ""},
        {"out of order", [](Recording& r) { r.events[1].tick = 9; }, "damaged: the events are out of order"},
        {"a pause at the end", [](Recording& r) { r.events[1].tick = 700; }, ""},
        {"a pause after it", [](Recording& r) { r.events[1].tick = 701; }, outside},
        {"a pause before it", [](Recording& r) { r.events = {{Recording::PAUSE, 0, 40}}; }, outside},
        {"a pause at tick 1", [](Recording& r) { r.events = {{Recording::PAUSE, 1, 40}}; }, ""},
        {"ending 0", [](Recording& r) { r.ending = 0; }, "damaged: it ends in an unknown way"},
        {"ending 4", [](Recording& r) { r.ending = 4; }, "damaged: it ends in an unknown way"},
        {"surfaced", [](Recording& r) { r.ending = Recording::SURFACED; }, ""},
        {"quit without leaving", [](Recording& r) { r.ending = Recording::QUIT; }, ending},
        {"quit from the pause",
         [](Recording& r) {
             r.ending = Recording::QUIT;
             r.events.push_back({Recording::PAUSE_QUIT, 700, 5});
         },
         ""},
        {"quit before the end",
         [](Recording& r) {
             r.ending = Recording::QUIT;
             r.events.push_back({Recording::PAUSE_QUIT, 699, 5});
         },
         ending},
        {"left, then went on", [](Recording& r) { r.events[0].kind = Recording::LEAVE; }, ending},
        {"left but died", [](Recording& r) { r.events.push_back({Recording::LEAVE, 700, 0}); }, ending},
        {"a digest short", [](Recording& r) { r.digests.pop_back(); }, "damaged: it has the wrong number of digests"},
        {"a digest over", [](Recording& r) { r.digests.push_back(4); }, "damaged: it has the wrong number of digests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording r = aShortGame();
        c.change(r);
        const std::vector<std::uint8_t> bytes = r.encode();
        Recording read;
        EXPECT_EQ(Recording::decode(bytes, read), c.problem);
        if (c.problem.empty()) {
            EXPECT_EQ(read.encode(), bytes);
        }
    }

    // Fields of the file itself.
    const std::vector<std::uint8_t> good = aShortGame().encode();
    struct Bytes {
        const char* what;
        std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> change;
        std::string problem;
    };
    const Bytes files[] = {
        {"magic", [](auto b) { b[7] = 'X'; return b; }, "not a Wobbin recording"},
        {"no length", [](auto b) { b.resize(13); return b; }, "cut short: 13 bytes"},
        {"format 0", [](auto b) { b[8] = 0; return resealed(b); }, "damaged: it names format 0"},
        {"format 2", [](auto b) { return resealed(b); }, ""},
        {"format 256", [](auto b) { b[8] = 0, b[9] = 1; return resealed(b); },
         "recorded by a newer Wobbin (format 256; this one reads format 2)"},
        {"length 21",
         [](auto b) {
             b[10] = 21, b[11] = b[12] = b[13] = 0;
             return b;
         },
         "damaged: its length is too small"},
        {"more than a game",
         [](auto b) {
             b.insert(b.end() - 8, 0);
             return resealed(b);
         },
         "damaged: it holds more than a game"},
    };
    for (const Bytes& f : files) {
        SCOPED_TRACE(f.what);
        Recording read;
        EXPECT_EQ(Recording::decode(f.change(good), read), f.problem);
    }
}

// A digest is taken at the start and after every 330 ticks run to their
// end; the tick a game ends in does not run to its end, unless the game
// was left from the ready state between ticks.
TEST(ReplayFile, ADigestEverySecondOfTicksRunToTheirEnd) {
    struct Row {
        std::uint32_t ticks;
        bool leftReady;
        std::size_t digests;
    };
    for (const Row row : {Row{0, false, 1}, Row{1, false, 1}, Row{330, false, 1}, Row{331, false, 2},
                          Row{661, false, 3}, Row{0, true, 1}, Row{329, true, 1}, Row{330, true, 2},
                          Row{660, true, 3}}) {
        SCOPED_TRACE(std::to_string(row.ticks) + (row.leftReady ? " left" : ""));
        Recording r;
        r.ticks = row.ticks;
        if (row.leftReady) r.events = {{Recording::LEAVE, row.ticks, 0}};
        EXPECT_EQ(r.expectedDigests(), row.digests);
    }
}
