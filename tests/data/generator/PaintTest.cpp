/*
 * Checks that the generator's noise tiles with its period and spans a useful range. Also checks
 * that the paint helpers outline shapes, keep near-mask colours visible and mirror one cell into
 * another.
 */
#include <gtest/gtest.h>

#include "Noise.h"
#include "Paint.h"

namespace {

TEST(Noise, RepeatsWithItsPeriodAndVaries) {
    const Noise n(7, 100, 50);
    float lo = 1, hi = 0;
    for (int y = 0; y < 50; y += 3) {
        for (int x = 0; x < 100; x += 7) {
            const float v = n.at(x, y, 9);
            EXPECT_NEAR(v, n.at(x + 100, y, 9), 1e-4f) << x << "," << y;
            EXPECT_NEAR(v, n.at(x, y + 50, 9), 1e-4f) << x << "," << y;
            // Shifting by whole periods on both axes, including negative offsets, must give the
            // same value, so tiles join without seams.
            EXPECT_NEAR(v, n.at(x - 100, y - 50, 9), 1e-4f) << x << "," << y;
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // The samples must spread over at least 0.3 of the 0 to 1 range, not stay flat.
    EXPECT_GT(hi - lo, 0.3f);
}

TEST(Paint, OutlineRingsShapesAndMirrorFlipsCells) {
    BITMAP* b = create_bitmap(40, 20);
    paint::clearMask(b);
    // Drawing on c shows up in b after c is destroyed, so c writes into b's pixels.
    BITMAP* c = paint::cell(b, 0, 20, 20);
    paint::ellipse(c, 6, 10, 3, 3, {200, 0, 0});
    paint::outline(c, {0, 0, 0});
    destroy_bitmap(c);
    // Inside stays red, the ring is black, further out is still clear.
    EXPECT_EQ(getpixel(b, 6, 10), makecol16(200, 0, 0));
    EXPECT_EQ(getpixel(b, 9, 10), makecol16(0, 0, 0));
    EXPECT_TRUE(paint::isMask(b, 11, 10));
    EXPECT_TRUE(paint::isMask(b, 6, 2));
    // A drawn colour that rounds to magic pink is kept visible.
    paint::put(b, 15, 2, {251, 1, 253});
    EXPECT_FALSE(paint::isMask(b, 15, 2));
    paint::mirrorCell(b, 0, 1, 20, 20);
    // After mirroring cells 0 and 1, column x must equal column 39 - x across the 40-wide bitmap.
    for (int x = 0; x < 20; x++) EXPECT_EQ(getpixel(b, x, 10), getpixel(b, 39 - x, 10)) << x;
    destroy_bitmap(b);
}

}  // namespace
