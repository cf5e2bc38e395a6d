/*
 * Checks that the board's replay check accepts this build's recorded games with their own scores
 * and refuses tampered or malformed ones with a readable reason. Each recording goes through
 * `judged`, which runs the admission check on the encoded bytes and, only if that passes, the
 * replay. `SetUpTestSuite` starts the headless game from the data file once, before any test
 * replays. The last test runs replays through `RunCheck::inChild`, so that a hang or an abort ends
 * only the child.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "board/RunCheck.h"
#include "play/Fnv1a.h"
#include "play/HeadlessGame.h"
#include "play/TickInput.h"

namespace {
// A recorded game of tests/replays as this build's game would send it.
Recording recorded(const std::string& name) {
    Recording r;
    EXPECT_EQ(Recording::load(std::string(WOBBIN_REPLAYS_DIR) + "/" + name, r), "");
    // Stamped with this build's format and data digest, so that the admission check judges the
    // play itself rather than how the file was stored.
    r.format = Recording::kFormat;
    r.dataDigest = gameDataDigest;
    return r;
}

// Bytes changed behind a correct length and checksum, as a forger would.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> b) {
    Fnv1a sum;
    // The checksum covers every byte except the last eight; writing `i + 8 < b.size()` keeps the
    // unsigned arithmetic from wrapping.
    for (std::size_t i = 0; i + 8 < b.size(); i++) sum.addByte(b[i]);
    // The 64-bit sum goes into the last eight bytes low byte first, so the altered bytes pass the
    // admission check.
    for (int i = 0; i < 8; i++) b[b.size() - 8 + i] = static_cast<std::uint8_t>(sum.value() >> (8 * i));
    return b;
}

// What the door and then the replay say of the bytes.
std::string judged(const std::vector<std::uint8_t>& bytes, std::uint64_t digest = gameDataDigest) {
    Recording r;
    // An empty answer means the bytes were admitted and decoded into `r`.
    const std::string door = RunCheck::admissible(bytes, digest, r);
    if (!door.empty()) return door;
    const RunCheck::Verdict v = RunCheck::replayApart(r, 10);
    return v.verified ? "verified " + std::to_string(v.score) : v.reason;
}
}  // namespace

class RunCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(HeadlessGame::start(WOBBIN_DATA_FILE), ""); }
};

TEST_F(RunCheckTest, EachRecordedGameCountsWithItsScore) {
    for (const char* name : {"very-easy.wbr", "easy.wbr", "normal.wbr", "hard.wbr", "beer-challenge.wbr"}) {
        SCOPED_TRACE(name);
        const Recording r = recorded(name);
        EXPECT_EQ(judged(r.encode()), "verified " + std::to_string(r.score));
    }
    Recording r = recorded("normal.wbr");
    const RunCheck::Verdict v = RunCheck::replay(r);
    EXPECT_EQ(v.ticks, r.ticks);
    EXPECT_EQ(v.ending, r.ending);
    EXPECT_GT(v.climbed, 0);
    EXPECT_LE(v.climbed, 100);
}

TEST_F(RunCheckTest, ForgeriesAreRefusedWithTheirReason) {
    const Recording good = recorded("hard.wbr");
    const std::vector<std::uint8_t> bytes = good.encode();
    // The score field is counted back from the end: 8 + 8 + 4 + 4 = 24 bytes, so a 1000-byte file
    // puts it at 976.
    const std::size_t scoreAt = bytes.size() - 8 - 8 - 4 - 4;

    std::vector<std::uint8_t> score = bytes;
    score[scoreAt] ^= 0x40;
    Recording input = good;
    // Both direction bits of the middle run are flipped, and `apartFrom` sums the ticks of the
    // earlier runs, which is the earliest tick at which the replay can diverge.
    input.runs[input.runs.size() / 2].bits ^= TickInput::LEFT | TickInput::RIGHT;
    std::uint32_t apartFrom = 0;
    for (std::size_t i = 0; i < input.runs.size() / 2; i++) apartFrom += input.runs[i].ticks;
    Recording older = good;
    older.format = 1;
    Recording tooLong = good;
    tooLong.ticks = RunCheck::longestGame(good.difficulty) + 1;
    // The last run grows by the same extra ticks and the digests are resized to match, so the
    // game's length is its only fault.
    tooLong.runs.back().ticks += tooLong.ticks - good.ticks;
    tooLong.digests.resize(tooLong.expectedDigests());

    // Reads back the flipped 32-bit score little-endian; XOR 0x40 on its low byte moves the score
    // by 64.
    const std::int32_t forged = static_cast<std::int32_t>(score[scoreAt] | score[scoreAt + 1] << 8 |
                                                          score[scoreAt + 2] << 16 | score[scoreAt + 3] << 24);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string verdict;
    };
    const Case cases[] = {
        {"altered score", resealed(score),
         "it replays to a score of " + std::to_string(good.score) + ", not " + std::to_string(forged)},
        {"altered input", input.encode(), "it replays differently from tick "},
        {"cut file", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 9),
         "its recording is cut short: " + std::to_string(bytes.size() - 9) + " of " + std::to_string(bytes.size()) +
             " bytes"},
        {"older format", older.encode(), "it was recorded in format 1, and the board takes format 2"},
        {"longer than any game", tooLong.encode(), "it is longer than any game can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `rfind(..., 0) == 0` tests for a prefix, because some verdicts end with a tick number or
        // sizes.
        EXPECT_EQ(judged(c.bytes).rfind(c.verdict, 0), 0u) << judged(c.bytes);
    }
    // Input changed from a tick on is caught within a second of play.
    const std::string apart = judged(input.encode());
    // The tick at which the replay diverged is the verdict's last word.
    const std::uint32_t at = static_cast<std::uint32_t>(std::stoul(apart.substr(apart.rfind(' ') + 1)));
    EXPECT_GE(at, apartFrom);
    EXPECT_LE(at, apartFrom + 330);
    EXPECT_EQ(judged(bytes, gameDataDigest ^ 1), "it was played with another data file");
}

TEST_F(RunCheckTest, AReplayThatHangsOrCrashesHarmsOnlyItsChild) {
    const auto spin = [] {
        // The `volatile` counter keeps the loop from being optimised away, so only the limit
        // passed to `inChild` can end it.
        for (volatile unsigned long n = 0;; n++) {
        }
        return RunCheck::Verdict{};
    };
    EXPECT_EQ(RunCheck::inChild(spin, 1).reason, "its replay took longer than the board allows");
    EXPECT_EQ(RunCheck::inChild([]() -> RunCheck::Verdict { std::abort(); }, 1).reason, "its replay failed");
    // A negative score and a mixed bit pattern in `awards` show that the verdict comes back from
    // the child unchanged.
    RunCheck::Verdict fine;
    fine.verified = true;
    fine.score = -42;
    fine.awards = 0b10101;
    const RunCheck::Verdict back = RunCheck::inChild([&] { return fine; }, 1);
    EXPECT_TRUE(back.verified);
    EXPECT_EQ(back.score, -42);
    EXPECT_EQ(back.awards, 0b10101);
}
