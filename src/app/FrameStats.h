#pragma once

// Counts the frames drawn and the logic ticks run during play or in the
// menu and, when the environment variable WOBBIN_FRAME_STATS is set, prints
// their rates when play stops or the menu is left: a measure of how smoothly
// the game runs on a machine.
class FrameStats {
public:
    // A gap this long between passes is a screen that waited for the player
    // (the pause, Game Over, the name entry), whose ticks are dropped, or
    // the machine (or a hidden page) holding the game up, whose ticks then
    // run: it counts for as long as the ticks that came with it last.
    static constexpr double kWaitingGapS = 0.25;

    // The clock the time is read from, in milliseconds; tests put a
    // stand-in here.
    static double (*clockMs)();

    void start();
    // Called at the start of every pass of the play loop, with the ticks
    // that came since the last pass.
    void passStarted(int ticksCame);
    void ticksRan(int n) { ticks += n; }
    void frameDrawn() { frames++; }
    // The ticks run in each second counted.
    double ticksPerSecond() const { return playSeconds > 0 ? ticks / playSeconds : 0.0; }
    // Prints "N frames in S s: F frames per second, T ticks per second" when
    // asked for, after "what: " when given.
    void report(const char* what = nullptr) const;

private:
    long frames = 0;
    long ticks = 0;
    double playSeconds = 0;
    double lastPassMs = 0;
};
