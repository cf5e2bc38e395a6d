#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "board/BoardStore.h"

namespace fs = std::filesystem;

// The store on SQLite in a folder of its own; the same statements run on
// PostgreSQL in the board's end-to-end test.
class BoardStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store.open(); }
    void TearDown() override { fs::remove_all(folder); }

    // A run of a fresh ticket, admitted as the player of `key` sent it.
    std::string send(const std::string& key, int category, std::int64_t at = 1000) {
        const BoardStore::Ticket t = store.issueTicket(at, kDay);
        BoardStore::NewRun run = aRun(key, category, t);
        EXPECT_EQ(store.admit(run, at, 100), BoardStore::Admission::kQueued);
        return run.id;
    }
    BoardStore::NewRun aRun(const std::string& key, int category, const BoardStore::Ticket& t) {
        BoardStore::NewRun run;
        run.id = std::to_string(++runs);
        run.id.insert(0, 32 - run.id.size(), '0');
        run.ticket = t.id;
        run.keyHash = key;
        run.name = "P" + key.substr(0, 3);
        run.category = category;
        run.seed = t.seed;
        run.recording = {1, 2, 3};
        return run;
    }
    // Claims the run and gives it a score.
    void score(const std::string& id, int score) {
        auto job = store.claim(2000, 0);
        ASSERT_TRUE(job);
        ASSERT_EQ(job->id, id);
        RunCheck::Verdict v;
        v.verified = score >= 0;
        v.score = score;
        v.reason = score >= 0 ? "" : "it replays differently from tick 9";
        store.finish(id, v, 3000);
    }
    std::string tableOf(int category) {
        std::string names;
        for (const BoardStore::Run& r : store.table(category, 100))
            names += std::to_string(r.rank) + ":" + r.name + "=" + std::to_string(r.score) + " ";
        return names;
    }

    static constexpr std::int64_t kDay = 24LL * 3600 * 1000;
    const std::string alice = std::string(64, 'a'), bob = std::string(64, 'b');
    std::string folder = (fs::temp_directory_path() / ("wobbin_board_" + std::to_string(getpid()))).string();
    BoardStore store{folder};
    int runs = 0;
};

TEST_F(BoardStoreTest, ATicketCountsOnceForItsSeedWhileItLasts) {
    const BoardStore::Ticket t = store.issueTicket(1000, kDay);
    BoardStore::NewRun run = aRun(alice, 3, t);
    BoardStore::NewRun otherSeed = run, otherTicket = run, late = run, again = run;
    otherSeed.seed ^= 1;
    otherTicket.ticket = "f00d";
    using A = BoardStore::Admission;
    EXPECT_EQ(store.admit(otherSeed, 1000, 100), A::kWrongSeed);
    EXPECT_EQ(store.admit(otherTicket, 1000, 100), A::kUnknownTicket);
    EXPECT_EQ(store.admit(late, 1000 + kDay + 1, 100), A::kExpiredTicket);
    EXPECT_EQ(store.admit(run, 1000, 100), A::kQueued);
    EXPECT_EQ(store.admit(again, 1000, 100), A::kKnown);  // sent again: the same run
    again.id = "another";
    EXPECT_EQ(store.admit(again, 1000, 100), A::kUsedTicket);
    // A full queue turns a run away, and takes it once there is room.
    const BoardStore::Ticket t2 = store.issueTicket(1000, kDay);
    EXPECT_EQ(store.admit(aRun(bob, 3, t2), 1000, 1), A::kQueueFull);
    EXPECT_EQ(store.waiting(), 1);
    store.forgetOldTickets(1000 + 2 * kDay);
    EXPECT_EQ(store.admit(aRun(bob, 3, t2), 1000, 100), A::kUnknownTicket);
}

TEST_F(BoardStoreTest, EachRunIsClaimedOnceUnlessItsCheckerVanished) {
    const std::string first = send(alice, 3, 1), second = send(alice, 3, 2);
    auto a = store.claim(5000, 0), b = store.claim(5000, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, first);
    EXPECT_EQ(b->id, second);
    EXPECT_EQ(a->recording, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(store.claim(5000, 0));
    // Claimed at 5000 and never finished: stale once the claim is older.
    auto again = store.claim(9000, 6000);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, first);
}

TEST_F(BoardStoreTest, TheTableHoldsEachPlayersBestRunOfEachCategory) {
    const std::string a1 = send(alice, 3, 1), a2 = send(alice, 3, 2), b1 = send(bob, 3, 3), b2 = send(bob, 5, 4);
    const std::string refused = send(bob, 3, 5);
    score(a1, 500);
    score(a2, 900);
    score(b1, 900);  // as good as Alice's, but later
    score(b2, 100);
    score(refused, -1);
    EXPECT_EQ(tableOf(3), "1:Paaa=900 2:Pbbb=900 ");
    EXPECT_EQ(tableOf(5), "1:Pbbb=100 ");
    EXPECT_EQ(store.run(refused)->reason, "it replays differently from tick 9");
    const auto r = store.run(a1);
    EXPECT_EQ(r->rank, 2);  // behind Bob's 900, the player's own better run aside
    EXPECT_EQ(r->ranked, 2);
    EXPECT_EQ(r->tag, store.run(a2)->tag);
    EXPECT_NE(r->tag, store.run(b1)->tag);

    // The host takes a run off the table; Alice's next best stands.
    EXPECT_TRUE(store.hide(a2, true));
    EXPECT_EQ(tableOf(3), "1:Pbbb=900 2:Paaa=500 ");
    EXPECT_TRUE(store.hide(a2, false));
    EXPECT_FALSE(store.hide("nothing", true));
    // Players delete their own runs, and only those.
    using R = BoardStore::Removal;
    EXPECT_EQ(store.remove(a2, bob), R::kNotYours);
    EXPECT_EQ(store.remove(a2, alice), R::kRemoved);
    EXPECT_EQ(store.remove(a2, alice), R::kUnknown);
    EXPECT_FALSE(store.recording(a2));
    EXPECT_EQ(tableOf(3), "1:Pbbb=900 2:Paaa=500 ");
    EXPECT_EQ(store.runsOf(alice).size(), 1u);
}

TEST_F(BoardStoreTest, TagsTellPlayersApartEvenWhenTheirKeysBeginAlike) {
    // Hashes alike in their first 20 bits share a four-character start.
    const std::string first = "abcde" + std::string(59, '1'), second = "abcde" + std::string(59, '2');
    EXPECT_EQ(BoardStore::tagOf(first, 4), BoardStore::tagOf(second, 4));
    send(first, 3);
    send(second, 3);
    const auto runs = store.runsOf(first), others = store.runsOf(second);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(runs[0].tag.size(), 4u);
    EXPECT_EQ(others[0].tag.substr(0, 4), runs[0].tag);
    EXPECT_GT(others[0].tag.size(), 4u);
}
