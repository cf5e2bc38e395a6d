#pragma once

#include <chrono>

// Counts the frames drawn during play and, when the environment variable
// WOBBIN_FRAME_STATS is set, prints the rate when play stops: a measure of
// how smoothly the game runs on a machine.
class FrameStats {
public:
    void start();
    void frameDrawn() { frames++; }
    // Prints "N frames in S s: F frames per second" when asked for.
    void report() const;

private:
    long frames = 0;
    std::chrono::steady_clock::time_point started;
};
