#pragma once

#include <chrono>

// Counts the frames drawn and the logic ticks run during play or in the
// menu and, when the environment variable WOBBIN_FRAME_STATS is set, prints
// their rates when play stops or the menu is left: a measure of how smoothly
// the game runs on a machine.
class FrameStats {
public:
    // A gap this long between passes is a screen that waited for the player
    // (the pause, Game Over, the name entry): it is not counted as play.
    static constexpr double kWaitingGapS = 0.25;

    void start();
    // Called at the start of every pass of the play loop.
    void passStarted();
    void ticksRan(int n) { ticks += n; }
    void frameDrawn() { frames++; }
    // Prints "N frames in S s: F frames per second, T ticks per second" when
    // asked for, after "what: " when given.
    void report(const char* what = nullptr) const;

private:
    using Clock = std::chrono::steady_clock;
    long frames = 0;
    long ticks = 0;
    double playSeconds = 0;
    Clock::time_point lastPass;
};
