#include "app/FrameStats.h"

#include <cstdio>
#include <cstdlib>

void FrameStats::start() {
    frames = 0;
    started = std::chrono::steady_clock::now();
}

void FrameStats::report() const {
    if (!std::getenv("WOBBIN_FRAME_STATS")) return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%ld frames in %.1f s: %.0f frames per second\n", frames, seconds,
                seconds > 0 ? frames / seconds : 0.0);
    std::fflush(stdout);
}
