#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "app/FramePacer.h"
#include "play/PlayFixture.h"

namespace {
double fakeNow = 0;
double fakeClock() { return fakeNow; }
}  // namespace

class FramePacerTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        FramePacer::clockMs = fakeClock;
        fakeNow = 0;
    }
    // A frame that takes ms to draw.
    void frame(FramePacer& pacer, double ms) {
        pacer.draw([ms] { fakeNow += ms; });
    }
};

TEST_F(FramePacerTest, AFrameOnlyAfterItsTicksAndFewerWhenFramesAreSlow) {
    FramePacer pacer;
    EXPECT_TRUE(pacer.frameDue());  // a screen's first picture
    frame(pacer, 1.0);
    for (int tick = 1; tick < FramePacer::kTicksPerFrame; tick++) {
        pacer.ticksRan(1);
        EXPECT_FALSE(pacer.frameDue()) << tick;
    }
    pacer.ticksRan(1);
    EXPECT_TRUE(pacer.frameDue());

    // Frames of 10 ms take half of seven ticks of 3.03 ms.
    FramePacer slow;
    for (int i = 0; i < 20; i++) frame(slow, 10.0);
    EXPECT_EQ(slow.ticksPerFrame(), 7);
    slow.ticksRan(6);
    EXPECT_FALSE(slow.frameDue());
    slow.ticksRan(1);
    EXPECT_TRUE(slow.frameDue());
    // Slow frames among quick ones, even a second long, are hitches: the
    // pace holds. When slow frames go on, it gives way, within 80 of them.
    FramePacer hitch;
    for (int i = 0; i < 10; i++) frame(hitch, 1.0);
    for (const double ms : {20.0, 20.0, 1000.0, 1.0, 20.0}) {
        frame(hitch, ms);
        EXPECT_EQ(hitch.ticksPerFrame(), FramePacer::kTicksPerFrame) << ms;
    }
    for (int i = 0; i < 80; i++) frame(hitch, 20.0);
    EXPECT_EQ(hitch.ticksPerFrame(), 14);  // 20 ms is half of 13.2 ticks
    for (int i = 0; i < 80; i++) frame(hitch, 1000.0);
    EXPECT_EQ(hitch.ticksPerFrame(), FramePacer::kMostTicksPerFrame);
    // Quick frames again: back to the most frames within a second or so.
    for (int i = 0; i < 12; i++) frame(slow, 0.5);
    EXPECT_EQ(slow.ticksPerFrame(), FramePacer::kTicksPerFrame);
}

TEST_F(FramePacerTest, ALargePictureIsShownWholeThenTheLoopSleepsUntilTheNextFramesTicks) {
    // Full screen on a 32-bit 1920x1080 desktop: the picture, 1440x1080.
    const int shifts16[] = {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16};
    BITMAP* small = screen;
    screen = create_bitmap_ex(32, 1920, 1080);
    clear_bitmap(screen);
    Display::setGraphicsMode = [](int, int, int, int, int) { return 0; };
    display.desktopW = 1920;
    display.desktopH = 1080;
    ASSERT_EQ(display.setMode(800, 600, 16, 0), 0);
    const auto at = [](int x, int y) {
        return static_cast<int>(reinterpret_cast<std::uint32_t*>(screen->line[y])[240 + x]);
    };

    // Each look at the clock finds 5 ms more: the frame, shown, took 5 ms.
    FramePacer::clockMs = [] { return fakeNow += 5; };
    FramePacer pacer;
    clear_to_color(game.buffer, 0xF800);
    pacer.draw([] { game.present(); });
    EXPECT_EQ(at(1439, 1079), makecol32(255, 0, 0));
    EXPECT_EQ(pacer.ticksPerFrame(), 4);  // 5 ms is under half of four ticks
    // The next picture is all of the next picture: none of the last one's
    // rows is kept for it.
    clear_to_color(game.buffer, 0x07E0);
    pacer.draw([] { game.present(); });
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1439, 0}, std::pair{0, 1079}, std::pair{1439, 1079}})
        EXPECT_EQ(at(x, y), makecol32(0, 255, 0)) << x << "," << y;
    // Until the frame's ticks come the loop sleeps through the input module.
    int polls = 0;
    input::setScript([&] {
        if (polls > 50) throw std::runtime_error("the tick never ended the wait");
        if (++polls == 5) pendingTicks = FramePacer::kTicksPerFrame;
    });
    pacer.waitTick();
    EXPECT_EQ(polls, 5);

    display.desktopW = display.desktopH = 0;
    destroy_bitmap(screen);
    screen = small;
    display.setMode(800, 600, 16, 1);  // back to the plain 800x600 picture
    Display::setGraphicsMode = set_gfx_mode;
    _rgb_r_shift_16 = shifts16[0], _rgb_g_shift_16 = shifts16[1], _rgb_b_shift_16 = shifts16[2];
}

// What counts frames on screen counts the game's own frames, one every four
// ticks, so a score change shows 100 of them (400 ticks) and the pause title
// blinks at the same pace whether the screen draws every fourth tick or
// only every sixteenth; ticks left over are carried to the next frame. The
// frame-rate display shows the ticks of each drawn frame.
TEST_F(FramePacerTest, FramesOnScreenLastTheSameTimeAtAnyFrameRate) {
    struct Case {
        double frameMs;  // the cost of drawing and showing one frame
        int ticksPerFrame;
    };
    for (const Case c : {Case{1.0, 4}, Case{24.0, 16}, Case{10.0, 7}}) {
        SCOPED_TRACE(c.ticksPerFrame);
        FramePacer pacer;
        for (int i = 0; i < 30; i++) frame(pacer, c.frameMs);  // settles the pace
        ASSERT_EQ(pacer.ticksPerFrame(), c.ticksPerFrame);

        startPlaying();
        world.combo = 0;
        game.bonusTicks = 100;
        int ticks = 0;
        int lastShownAt = 0;
        int gameFrames = 0;
        while (game.bonusTicks > 0 && ticks < 2000) {
            pacer.ticksRan(1);
            ticks++;
            if (!pacer.frameDue()) continue;
            pacer.draw([&] {
                fakeNow += c.frameMs;
                game.frameTicks = pacer.frameTicks();
                game.frameSteps = pacer.gameFrames();
                gameFrames += pacer.gameFrames();
                EXPECT_EQ(game.frameTicks, c.ticksPerFrame);
                game.drawFrame();
            });
            lastShownAt = ticks;
        }
        EXPECT_GE(lastShownAt, 400);
        EXPECT_LT(lastShownAt, 400 + c.ticksPerFrame);
        // Every tick was counted: none lost, none twice.
        EXPECT_EQ(gameFrames, ticks / FramePacer::kTicksPerFrame);
    }
}

// A screen's first frame fades in and takes as long as the fade, which says
// nothing of what frames cost: the pace stays at the most frames, where a
// first frame as slow sets it.
TEST_F(FramePacerTest, AFrameThatFadesInDoesNotSlowThePace) {
    FramePacer fading;
    fading.draw([] { fakeNow += 200.0; }, true);
    EXPECT_EQ(fading.ticksPerFrame(), FramePacer::kTicksPerFrame);
    frame(fading, 1.0);
    EXPECT_EQ(fading.ticksPerFrame(), FramePacer::kTicksPerFrame);
    FramePacer slow;
    slow.draw([] { fakeNow += 200.0; });
    EXPECT_EQ(slow.ticksPerFrame(), FramePacer::kMostTicksPerFrame);
}

// In a page the display paces the frames: a frame for every refresh that
// has a tick to show, and still fewer when frames are slow. The game's own
// frames are counted as on a desktop, a tick at a time.
TEST_F(FramePacerTest, APageDrawsAfterEveryTickItHasTimeFor) {
    FramePacer::fewestTicks = 1;
    FramePacer pacer;
    ASSERT_TRUE(pacer.frameDue());  // a screen's first picture
    frame(pacer, 0.5);
    const int expectedFrames[] = {0, 0, 1, 0, 0, 0, 1, 0};
    for (const int frames : expectedFrames) {
        pacer.ticksRan(1);
        ASSERT_TRUE(pacer.frameDue());
        frame(pacer, 0.5);
        EXPECT_EQ(pacer.frameTicks(), 1);
        EXPECT_EQ(pacer.gameFrames(), frames);
    }
    EXPECT_EQ(pacer.ticksPerFrame(), 1);
    for (int i = 0; i < 30; i++) frame(pacer, 4.0);  // half of 2.6 ticks
    EXPECT_EQ(pacer.ticksPerFrame(), 3);
}
