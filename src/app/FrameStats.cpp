#include "app/FrameStats.h"

#include <cstdio>
#include <cstdlib>

void FrameStats::start() {
    frames = ticks = 0;
    playSeconds = 0;
    lastPass = Clock::now();
}

void FrameStats::passStarted() {
    const Clock::time_point now = Clock::now();
    const double gap = std::chrono::duration<double>(now - lastPass).count();
    if (gap < kWaitingGapS) playSeconds += gap;
    lastPass = now;
}

void FrameStats::report(const char* what) const {
    if (!std::getenv("WOBBIN_FRAME_STATS")) return;
    const double s = playSeconds;
    if (what) std::printf("%s: ", what);
    std::printf("%ld frames in %.1f s: %.0f frames per second, %.0f ticks per second\n", frames, s,
                s > 0 ? frames / s : 0.0, s > 0 ? ticks / s : 0.0);
    std::fflush(stdout);
}
