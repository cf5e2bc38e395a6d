#pragma once

// When a screen loop draws. A frame is drawn only after ticks have run since
// the last one: at most one every fewestTicks ticks, and fewer when
// drawing and showing a frame takes long (a large scaled screen), so the
// loop keeps the time it needs to run every tick. Between frames the loop
// sleeps; the ticks that come meanwhile run together when it wakes.
class FramePacer {
public:
    // 82.5 frames a second: more than the 60 to 75 a second most monitors
    // show, every frame moving the game on by the same four ticks, and a
    // quarter less work than 110 a second (the menu in a plain window takes
    // about 10% of a core instead of about 15%).
    static constexpr int kTicksPerFrame = 4;
    // The fewest ticks between frames: kTicksPerFrame on a desktop, one in
    // a page, whose display paces the frames (platform::fewestTicksPerFrame).
    static int fewestTicks;
    // At most about ten frames a second fewer than that, whatever the screen.
    static constexpr int kMostTicksPerFrame = 33;
    // The share of the time between frames that drawing and showing may take.
    static constexpr double kDrawingShare = 0.5;

    // Returns once the ticks of the next frame are pending, asleep through
    // the input module until then: a loop wakes once a frame.
    void waitTick();
    // The loop ran n ticks.
    void ticksRan(int n) { sinceFrame += n; }
    // A frame is due: enough ticks since the last one.
    bool frameDue() const { return sinceFrame >= ticks; }
    // Draws a frame. A frame that fades in is not timed: the fade's steps
    // are no measure of what a frame costs.
    template <typename DrawFn>
    void draw(DrawFn&& drawFn, bool fadesIn = false) {
        const double start = clockMs();
        beginFrame();
        drawFn();
        if (!fadesIn) frameTook(clockMs() - start);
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
    void frameTook(double ms);

    // The first frame is due after the first tick.
    int sinceFrame = fewestTicks;
    int ticks = fewestTicks;
    int drawnTicks = kTicksPerFrame;
    int frames = 1;
    int leftoverTicks = 0;
    double averageMs = -1;  // of the last frames
};
