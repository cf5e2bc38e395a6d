#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "actors/Random.h"
#include "app/PictureScaler.h"

namespace {

// The game's 5-6-5 pixels, red on top, and a 32-bit screen of 8-8-8.
class PictureScalerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16,
                 _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32};
        _rgb_r_shift_16 = 11, _rgb_g_shift_16 = 5, _rgb_b_shift_16 = 0;
        _rgb_r_shift_32 = 16, _rgb_g_shift_32 = 8, _rgb_b_shift_32 = 0;
        source = create_bitmap_ex(16, 800, 600);
    }
    void TearDown() override {
        destroy_bitmap(source);
        _rgb_r_shift_16 = saved[0], _rgb_g_shift_16 = saved[1], _rgb_b_shift_16 = saved[2];
        _rgb_r_shift_32 = saved[3], _rgb_g_shift_32 = saved[4], _rgb_b_shift_32 = saved[5];
    }
    static std::uint32_t at32(BITMAP* b, int x, int y) {
        return reinterpret_cast<std::uint32_t*>(b->line[y])[x];
    }
    static std::uint16_t at16(BITMAP* b, int x, int y) {
        return reinterpret_cast<std::uint16_t*>(b->line[y])[x];
    }
    std::vector<int> saved;
    BITMAP* source = nullptr;
};

TEST_F(PictureScalerTest, AWholeScaleCopiesEveryPixelIntoASquareInTheScreensFormat) {
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            reinterpret_cast<std::uint16_t*>(source->line[y])[x] = static_cast<std::uint16_t>(x * 7 + y * 13);
    const std::uint16_t primaries[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410};
    const std::uint32_t wide[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x848284};
    for (int i = 0; i < 6; i++) reinterpret_cast<std::uint16_t*>(source->line[0])[i] = primaries[i];

    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        BITMAP* deep = create_bitmap_ex(32, 800 * k, 600 * k);
        BITMAP* plain = create_bitmap_ex(16, 800 * k, 600 * k);
        PictureScaler scaler;
        scaler.configure(800, 600, 800 * k, 600 * k);
        scaler.scale(source, deep, 0, 0);
        scaler.scale(source, plain, 0, 0);
        for (int i = 0; i < 6; i++) EXPECT_EQ(at32(deep, i * k + k - 1, k - 1), wide[i]) << i;
        for (const int x : {0, 1, 399, 799})
            for (const int y : {0, 1, 300, 599})
                for (int dy = 0; dy < k; dy++)
                    for (int dx = 0; dx < k; dx++)
                        ASSERT_EQ(at16(plain, x * k + dx, y * k + dy), at16(source, x, y));
        destroy_bitmap(deep);
        destroy_bitmap(plain);
    }
}

// At 1.8 a pixel covers 1.8 output pixels. Nearest-pixel copying would give
// some source pixels two output columns and others one; weighing by cover
// gives every source pixel the same light, so thin lines look even.
TEST_F(PictureScalerTest, AFractionalScaleGivesEverySourcePixelTheSameWidth) {
    BITMAP* out = create_bitmap_ex(32, 1440, 1080);
    PictureScaler scaler;
    scaler.configure(800, 600, 1440, 1080);
    for (const int column : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 400, 798}) {
        SCOPED_TRACE(column);
        clear_bitmap(source);
        vline(source, column, 0, 599, 0xFFFF);
        scaler.restart();
        scaler.scale(source, out, 0, 0);
        int light = 0;  // the row's red, in 255ths of one output pixel
        for (int x = 0; x < 1440; x++) light += (at32(out, x, 500) >> 16) & 255;
        EXPECT_NEAR(light, 1.8 * 255, 12);  // nearest copying: 255 or 510
    }
    // Every output column takes at most two neighbouring source pixels.
    for (const PictureScaler::Tap t : PictureScaler::taps(800, 1440)) {
        EXPECT_GE(t.weight, 1);
        EXPECT_LE(t.weight, PictureScaler::kWhole);
    }
    destroy_bitmap(out);
}

// How far an output channel may be from the mean of what it covers, in
// steps of its 5 or 6 bits: a blend each way, each with its weights in 32nds
// (half a 32nd of the channel's range off at most) and its result rounded to
// a step (half a step).
constexpr double kStepsOff5 = 2;
constexpr double kStepsOff6 = 3;

// What an output pixel should be, worked out on its own: the mean of the
// source pixels under it, each weighed by the area of it that it covers, per
// channel in the picture's 5- and 6-bit steps. Output pixel i spans the
// source from i * source / target to (i + 1) * source / target, so in units
// of 1 / target of a source pixel every edge is a whole number.
struct Channels {
    double r, g, b;
};

Channels coveredMean(BITMAP* source, int targetW, int targetH, int ox, int oy) {
    const long sw = source->w, sh = source->h;
    const long left = ox * sw, right = left + sw, top = oy * sh, bottom = top + sh;
    Channels sum{0, 0, 0};
    for (long y = top / targetH; y * targetH < bottom; y++) {
        const long dy = std::min(bottom, (y + 1) * targetH) - std::max(top, y * targetH);
        for (long x = left / targetW; x * targetW < right; x++) {
            const long dx = std::min(right, (x + 1) * targetW) - std::max(left, x * targetW);
            const int p = reinterpret_cast<std::uint16_t*>(source->line[y])[x];
            sum.r += dx * dy * (p >> 11);
            sum.g += dx * dy * ((p >> 5) & 63);
            sum.b += dx * dy * (p & 31);
        }
    }
    const double area = static_cast<double>(sw) * sh;
    return {sum.r / area, sum.g / area, sum.b / area};
}

// An output pixel of either depth in the picture's 5-6-5 steps: a 32-bit
// channel repeats its top bits below them, so its top bits are the step.
Channels outputSteps(BITMAP* out, int x, int y) {
    if (bitmap_color_depth(out) == 16) {
        const int p = reinterpret_cast<std::uint16_t*>(out->line[y])[x];
        return {static_cast<double>(p >> 11), static_cast<double>((p >> 5) & 63), static_cast<double>(p & 31)};
    }
    const std::uint32_t p = reinterpret_cast<std::uint32_t*>(out->line[y])[x];
    return {static_cast<double>((p >> 19) & 31), static_cast<double>((p >> 10) & 63), static_cast<double>((p >> 3) & 31)};
}

// Every full-screen and window size the picture is shown at, whole and
// fractional, and one whose columns stretch a little more than its rows:
// each output pixel as the area it covers gives it, within the rounding of
// weights to 32nds and of channels to their steps. Shown in bands, after
// another picture, as the display does.
TEST_F(PictureScalerTest, EveryOutputPixelIsTheMeanOfTheSourceItCovers) {
    seedRandom(1234);
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            reinterpret_cast<std::uint16_t*>(source->line[y])[x] = static_cast<std::uint16_t>(nextRandom());
    BITMAP* before = create_bitmap_ex(16, 800, 600);
    clear_to_color(before, 0xFFFF);
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1024, 768}, Size{1281, 960}, Size{1440, 1080}, Size{1600, 1200},
                            Size{1920, 1440}, Size{2400, 1800}, Size{2880, 2160}}) {
        for (const int depth : {16, 32}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + std::to_string(depth));
            BITMAP* out = create_bitmap_ex(depth, size.w, size.h);
            PictureScaler scaler;
            scaler.configure(800, 600, size.w, size.h);
            scaler.scaleRows(before, out, 0, 0, 0, 2);
            scaler.restart();
            for (int first = 0; first < size.h; first += 97)
                scaler.scaleRows(source, out, 0, 0, first, std::min(first + 97, size.h));
            // The worst pixel, as a share of what rounding allows.
            double worst = 0;
            int worstX = 0, worstY = 0;
            // Rows at the top, the middle and the bottom: more than one
            // period of every size's pattern of rows.
            for (const int from : {0, size.h / 2 - 20, size.h - 40})
                for (int y = from; y < from + 40; y++)
                    for (int x = 0; x < size.w; x++) {
                        const Channels want = coveredMean(source, size.w, size.h, x, y);
                        const Channels got = outputSteps(out, x, y);
                        const double off = std::max({std::abs(got.r - want.r) / kStepsOff5,
                                                     std::abs(got.g - want.g) / kStepsOff6,
                                                     std::abs(got.b - want.b) / kStepsOff5});
                        if (off > worst) worst = off, worstX = x, worstY = y;
                    }
            EXPECT_LE(worst, 1.0) << "at " << worstX << "," << worstY;
            destroy_bitmap(out);
        }
    }
    destroy_bitmap(before);
}

TEST_F(PictureScalerTest, BandsOfRowsAddUpToTheWholePicture) {
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            reinterpret_cast<std::uint16_t*>(source->line[y])[x] = static_cast<std::uint16_t>(x ^ (y * 31));
    BITMAP* whole = create_bitmap_ex(32, 1440, 1080);
    BITMAP* banded = create_bitmap_ex(32, 1440, 1080);
    PictureScaler scaler;
    scaler.configure(800, 600, 1440, 1080);
    scaler.scale(source, whole, 0, 0);
    scaler.restart();
    for (int first = 0; first < 1080; first += 97) scaler.scaleRows(source, banded, 0, 0, first, std::min(first + 97, 1080));
    for (int y = 0; y < 1080; y += 7)
        for (int x = 0; x < 1440; x += 5) ASSERT_EQ(at32(whole, x, y), at32(banded, x, y)) << x << "," << y;
    destroy_bitmap(whole);
    destroy_bitmap(banded);
}

}  // namespace

namespace {
// The processor's vector kernels give the plain loops' pixels, at whole and
// fractional scales, in both screen formats, wherever the rectangle lies
// (an odd x puts the rows off the vectors' alignment).
TEST_F(PictureScalerTest, TheVectorKernelsGiveThePlainLoopsPixels) {
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            reinterpret_cast<std::uint16_t*>(source->line[y])[x] =
                static_cast<std::uint16_t>((x * 2654435761u + y * 40503u) >> 7);
    struct Case {
        int w, h, x, depth;
    };
    const bool saved = PictureScaler::useVectors;
    for (const Case c : {Case{1440, 1080, 0, 32}, Case{1024, 768, 3, 32}, Case{2880, 2160, 5, 32},
                         Case{1001, 751, 1, 32}, Case{1600, 1200, 7, 32}, Case{800, 600, 1, 32},
                         Case{1440, 1080, 2, 16}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "+" << c.x << " " << c.depth);
        BITMAP* out[2];
        for (int vectors = 0; vectors < 2; vectors++) {
            PictureScaler::useVectors = vectors == 1;
            out[vectors] = create_bitmap_ex(c.depth, c.w + 8, c.h);
            clear_to_color(out[vectors], 0x1234);
            PictureScaler scaler;
            scaler.configure(800, 600, c.w, c.h);
            scaler.scale(source, out[vectors], c.x, 0);
        }
        const int bytes = (c.w + 8) * c.depth / 8;
        for (int y = 0; y < c.h; y++)
            ASSERT_EQ(std::memcmp(out[0]->line[y], out[1]->line[y], bytes), 0) << "row " << y;
        destroy_bitmap(out[0]);
        destroy_bitmap(out[1]);
    }
    PictureScaler::useVectors = saved;
}
}  // namespace
