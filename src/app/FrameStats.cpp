/*
 * Measures how long play really ran so the printed rates leave out waiting: start resets the
 * counts and takes the clock, then each passStarted adds the time since the previous pass, and
 * report divides the counted frames and ticks by that time.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/FrameTimer.h"

namespace {
double steadyClockMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double (*FrameStats::clockMs)() = steadyClockMs;

void FrameStats::start() {
    frames = ticks = 0;
    playSeconds = 0;
    lastPassMs = clockMs();
}

void FrameStats::passStarted(int ticksCame) {
    const double now = clockMs();
    const double gap = (now - lastPassMs) / 1000.0;
    const double ticksLast = static_cast<double>(ticksCame) / FrameTimer::kTicksPerSecond;
    // A long gap counts only as long as its ticks last: a 2 s pause with 33 ticks pending adds
    // min(2, 33/330) = 0.1 s, while a 0.01 s gap adds all of it.
    playSeconds += gap < kWaitingGapS ? gap : std::min(gap, ticksLast);
    lastPassMs = now;
}

void FrameStats::report(const char* what) const {
    if (!std::getenv("WOBBIN_FRAME_STATS")) return;
    const double s = playSeconds;
    if (what) std::printf("%s: ", what);
    std::printf("%ld frames in %.1f s: %.0f frames per second, %.0f ticks per second\n", frames, s,
                s > 0 ? frames / s : 0.0, ticksPerSecond());
    std::fflush(stdout);
}
