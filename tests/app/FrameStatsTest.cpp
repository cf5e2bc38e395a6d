#include <gtest/gtest.h>

#include "app/FrameStats.h"
#include "app/FrameTimer.h"

namespace {
double fakeNow = 0;
double fakeClock() { return fakeNow; }
}  // namespace

// The ticks that came during a wait count for their own time: a screen that
// waited for the player (its ticks dropped) adds none of it, a page held up
// for longer (its ticks caught up afterwards) adds theirs.
TEST(FrameStatsTest, LongWaitsCountForTheTicksThatCameWithThem) {
    FrameStats::clockMs = fakeClock;
    fakeNow = 0;
    FrameStats stats;
    stats.start();
    const double tickMs = 1000.0 / FrameTimer::kTicksPerSecond;
    auto pass = [&](double afterMs, int ticksCame) {
        fakeNow += afterMs;
        stats.passStarted(ticksCame);
        stats.ticksRan(ticksCame);
    };
    for (int i = 0; i < 330; i++) pass(3 * tickMs, 3);
    pass(5000, 1);                 // the pause screen
    for (int i = 0; i < 20; i++) pass(3 * tickMs, 3);
    pass(400, 82);                 // held up, a quarter second caught up
    for (int i = 0; i < 20; i++) pass(3 * tickMs, 3);
    EXPECT_NEAR(stats.ticksPerSecond(), FrameTimer::kTicksPerSecond, 1.0);
}
