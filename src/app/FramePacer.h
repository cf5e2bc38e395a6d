#pragma once

// When a screen loop draws. A frame is drawn only after ticks have run since
// the last one: at most one every kTicksPerFrame ticks, and fewer when
// drawing and showing a frame takes long (a large scaled screen), so the
// loop keeps the time it needs to run every tick. Between ticks the loop
// sleeps, or shows the next band of a large picture.
class FramePacer {
public:
    // 82.5 frames a second: more than the 60 to 75 a second most monitors
    // show, every frame moving the game on by the same four ticks, and a
    // quarter less work than 110 a second (the menu in a plain window takes
    // about 10% of a core instead of about 15%).
    static constexpr int kTicksPerFrame = 4;
    // At most about ten frames a second fewer than that, whatever the screen.
    static constexpr int kMostTicksPerFrame = 33;
    // The share of the time between frames that drawing and showing may take.
    static constexpr double kDrawingShare = 0.5;

    // Returns once the ticks of the next frame are pending (the ticks of a
    // frame come together, so a loop wakes once a frame); until then it
    // shows the bands of the last frame's picture, then sleeps through the
    // input module.
    void waitTick();
    // The loop ran n ticks.
    void ticksRan(int n) { sinceFrame += n; }
    // A frame is due: enough ticks since the last one, and that one is shown.
    bool frameDue() const;
    // Draws a frame; what it presents is shown a band at a time by waitTick.
    // A frame that fades in is not timed: the fade's steps are no measure of
    // what a frame costs.
    template <typename DrawFn>
    void draw(DrawFn&& drawFn, bool fadesIn = false) {
        const double start = clockMs();
        beginFrame();
        drawFn();
        endFrame(fadesIn ? -1 : start);
    }
    int ticksPerFrame() const { return ticks; }
    // The frame being drawn: the ticks run since the last one, and how many
    // of the game's own frames (one every kTicksPerFrame ticks, 82.5 a
    // second) they make, the ticks left over carried to the next. What counts
    // frames on screen (a blink, how long a score change shows) counts these,
    // so it lasts as long on a screen that draws fewer frames.
    int frameTicks() const { return drawnTicks; }
    int gameFrames() const { return frames; }

    // The clock the cost of a frame is measured with, in milliseconds;
    // tests put a stand-in here.
    static double (*clockMs)();

private:
    void beginFrame();
    void endFrame(double start);
    void showBand();
    void frameTook(double ms);

    // The first frame is due after the first tick.
    int sinceFrame = kTicksPerFrame;
    int ticks = kTicksPerFrame;
    int drawnTicks = kTicksPerFrame;
    int frames = 1;
    int leftoverTicks = 0;
    double workMs = 0;      // the frame being shown so far
    double averageMs = -1;  // of the last frames
};
