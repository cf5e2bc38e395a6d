/*
 * Tests of the fade, stipple, tint and present helpers on the play fixture. A fade is watched
 * through a retrace observer that samples the screen's red level at every wait. createFadeBitmap
 * is swapped for allocators that fail, to check that a fade still ends on its final picture
 * without memory. Present is checked with and without the beer buzz shake.
 */
#include <vector>

#include "frontend/Transitions.h"
#include "play/PlayFixture.h"

class TransitionsTest : public PlayFixture {
protected:
    // The real allocator goes back before the fixture's teardown, so a failing one set by a test
    // never reaches the next test.
    void TearDown() override {
        createFadeBitmap = realCreate;
        PlayFixture::TearDown();
    }

    // Records the red level of the screen at every retrace wait of a fade.
    // The screen then still shows the frame before the one about to come.
    std::vector<int>& watchFrames() {
        // Each call starts a fresh record; the returned reference stays valid because frames is a
        // member.
        frames.clear();
        retrace::setObserver([this] { frames.push_back(getr16(getpixel(screen, 10, 10))); });
        return frames;
    }

    std::vector<int> frames;
    // Taken when the fixture is built, before any test replaces the pointer.
    BITMAP* (*const realCreate)(int, int) = createFadeBitmap;
};

namespace {
BITMAP* noMemory(int, int) { return nullptr; }

int created = 0;
// Only the first call gets a bitmap; created counts every call, so a test can see that a second
// one was asked for.
BITMAP* firstOnly(int w, int h) { return created++ == 0 ? create_bitmap(w, h) : nullptr; }
}  // namespace

TEST_F(TransitionsTest, FadeOutFrameCountsAndBlackEnd) {
    struct Case {
        int step;
        int frames;
    };
    // The counts follow 255 divided by the step, rounded down, e.g. 255 / 20 = 12; a step of zero
    // or less gives 15 frames, and 255 or more gives none.
    for (const Case c : {Case{50, 5}, Case{20, 12}, Case{0, 15}, Case{-4, 15}, Case{255, 0}, Case{300, 0}}) {
        SCOPED_TRACE(c.step);
        clear_to_color(display.canvas, 0xFFFF);
        const std::vector<int>& seen = watchFrames();
        fadeOut(c.step);
        EXPECT_EQ(static_cast<int>(seen.size()), c.frames);
        // Index 0 still shows the white frame from before the fade, so strict darkening is checked
        // from index 2; index 1 need only be below 255.
        for (size_t i = 2; i < seen.size(); i++) EXPECT_LT(seen[i], seen[i - 1]);
        if (seen.size() > 1) {
            EXPECT_LT(seen[1], 255);
        }
        // The screen ends black whatever the frame count, even with no frames at all.
        EXPECT_EQ(pixel(screen, 0, 0), 0);
        EXPECT_EQ(pixel(screen, 799, 599), 0);
    }
}

TEST_F(TransitionsTest, FadeOutWithoutMemoryStillEndsBlack) {
    createFadeBitmap = noMemory;
    clear_to_color(display.canvas, 0xFFFF);
    const std::vector<int>& seen = watchFrames();
    fadeOut(50);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(pixel(screen, 400, 300), 0);

    // Memory for the first bitmap but not the second.
    created = 0;
    createFadeBitmap = firstOnly;
    clear_to_color(display.canvas, 0xFFFF);
    fadeOut(50);
    EXPECT_TRUE(seen.empty());
    // Two calls: the second allocation was tried and failed, and the fade still waited for no
    // retrace.
    EXPECT_EQ(created, 2);
    EXPECT_EQ(pixel(screen, 400, 300), 0);
}

TEST_F(TransitionsTest, FadeInBrightensThenShowsTheBuffer) {
    BITMAP* picture = create_bitmap(800, 600);
    clear_to_color(picture, 0xFFFF);
    clear_to_color(game.buffer, 0x1234);
    struct Case {
        int step;
        int frames;
    };
    // Each step gives one frame more than the same step in fadeOut, e.g. 50 gives 6 against 5, and
    // even 300 waits once.
    for (const Case c : {Case{50, 6}, Case{0, 16}, Case{-3, 16}, Case{300, 1}}) {
        SCOPED_TRACE(c.step);
        clear_bitmap(screen);
        const std::vector<int>& seen = watchFrames();
        fadeIn(picture, c.step);
        EXPECT_EQ(static_cast<int>(seen.size()), c.frames);
        if (seen.size() > 1) {
            EXPECT_EQ(seen[1], 0);  // the first frame is black
        }
        for (size_t i = 3; i < seen.size(); i++) EXPECT_GT(seen[i], seen[i - 1]);
        // After fading in the white picture, the screen shows game.buffer, not the picture.
        EXPECT_EQ(pixel(screen, 10, 10), 0x1234);
    }

    createFadeBitmap = noMemory;
    const std::vector<int>& seen = watchFrames();
    fadeIn(picture, 50);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(pixel(screen, 10, 10), 0x1234);
    destroy_bitmap(picture);
}

TEST_F(TransitionsTest, StippleSetsEverySecondPixelOfEverySecondRow) {
    BITMAP* b = create_bitmap(810, 610);
    clear_to_color(b, 0x1234);
    stipple(b, 0xABCD);
    int wrong = 0;
    for (int y = 0; y < 610; y++)
        for (int x = 0; x < 810; x++) {
            // The mesh stops at 800 by 600 even on a larger bitmap.
            const bool inMesh = x < 800 && y < 600 && x % 2 == 0 && y % 2 == 0;
            wrong += pixel(b, x, y) != (inMesh ? 0xABCD : 0x1234);
        }
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(b);

    // A smaller bitmap is only written inside its bounds.
    BITMAP* small = create_bitmap(101, 51);
    clear_bitmap(small);
    stipple(small, 0xFFFF);
    // (100, 50) has both coordinates even, so it is set; x = 99 is odd and left alone.
    EXPECT_EQ(pixel(small, 100, 50), 0xFFFF);
    EXPECT_EQ(pixel(small, 99, 50), 0);
    destroy_bitmap(small);
}

TEST_F(TransitionsTest, TintRectClampsEachChannelInsideTheRectangle) {
    BITMAP* b = create_bitmap(40, 30);
    const int dark = makecol16(16, 16, 16);
    const int bright = makecol16(240, 240, 240);
    const int grey = makecol16(128, 128, 128);
    clear_to_color(b, dark);
    // The arguments are x, y, width and height: 5, 5, 10, 10 covers columns and rows 5 to 14.
    tintRect(b, 5, 5, 10, 10, -100, -100, -100);
    EXPECT_EQ(pixel(b, 5, 5), 0);  // no wrap below 0
    EXPECT_EQ(pixel(b, 14, 14), 0);
    EXPECT_EQ(pixel(b, 4, 5), dark);
    EXPECT_EQ(pixel(b, 15, 14), dark);
    EXPECT_EQ(pixel(b, 14, 15), dark);

    clear_to_color(b, bright);
    tintRect(b, 0, 0, 40, 30, 100, 100, 100);
    EXPECT_EQ(pixel(b, 20, 20), makecol16(255, 255, 255));  // no wrap above 255

    clear_to_color(b, grey);
    tintRect(b, 0, 0, 40, 30, -120, -120, -90);
    const int c = pixel(b, 0, 0);
    EXPECT_LE(getr16(c), 16);
    EXPECT_LE(getg16(c), 16);
    // 128 - 120 = 8 leaves red and green near black, while 128 - 90 = 38 keeps blue.
    EXPECT_GE(getb16(c), 24);  // a dark blue

    // A rectangle reaching past the bitmap is cut to it.
    clear_to_color(b, grey);
    tintRect(b, 30, 20, 100, 100, -255, -255, -255);
    EXPECT_EQ(pixel(b, 39, 29), 0);
    EXPECT_EQ(pixel(b, 29, 29), grey);
    destroy_bitmap(b);
}

using PresentTest = PlayFixture;

TEST_F(PresentTest, CopiesInPlaceWithoutTheBuzz) {
    clear_bitmap(game.buffer);
    vline(game.buffer, 100, 0, 599, 0xFFFF);
    for (int i = 0; i < 20; i++) {
        clear_to_color(screen, 0x0001);
        game.present();
        ASSERT_EQ(pixel(screen, 100, 300), 0xFFFF);
        ASSERT_EQ(pixel(screen, 0, 300), 0);
    }
}

TEST_F(PresentTest, ShakesTenLeftToNineRightDuringTheBuzz) {
    // Any remaining beer ticks turn on the shake.
    world.beerTicks = 100;
    clear_bitmap(game.buffer);
    vline(game.buffer, 100, 0, 599, 0xFFFF);
    int lowest = 99, highest = -99, staleChecked = 0;
    for (int i = 0; i < 3000; i++) {
        clear_to_color(display.canvas, 0x0001);
        game.present();
        int dx = -99;
        for (int x = 80; x < 120; x++)
            if (pixel(screen, x, 300) == 0xFFFF) dx = x - 100;
        ASSERT_GE(dx, -10);
        ASSERT_LE(dx, 9);
        lowest = std::min(lowest, dx);
        highest = std::max(highest, dx);
        // The strip the shifted copy leaves uncovered keeps what was there.
        if (dx > 0) staleChecked += pixel(screen, dx - 1, 300) == 0x0001;
        if (dx < 0) staleChecked += pixel(screen, 800 + dx, 300) == 0x0001;
        if (dx != 0) {
            // The copied column at the edge of that strip is buffer column 0 or 799, both black.
            EXPECT_EQ(pixel(screen, dx > 0 ? dx : 799 + dx, 300), 0);
        }
    }
    EXPECT_EQ(lowest, -10);
    EXPECT_EQ(highest, 9);
    // More than 2000 of the 3000 frames are shifted.
    EXPECT_GT(staleChecked, 2000);
}
