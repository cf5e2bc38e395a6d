/*
 * Drives FontRasterizer with font files named by build macros. The tests cover the mono glyph set
 * for a character range, antialiased coverage for a text string, and the ok() report for a face
 * that cannot be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FontRasterizer.h"

namespace {

// Counts every set bit, padding included, so the space glyph must have no stray bits anywhere.
int setBits(const MonoFont::Glyph& g) {
    int n = 0;
    for (unsigned char b : g.bits)
        for (int k = 0; k < 8; k++) n += (b >> k) & 1;
    return n;
}

TEST(FontRasterizer, MonoGlyphsShareOneLineHeight) {
    FontRasterizer raster(WOBBIN_FONT_REGULAR, 13);
    ASSERT_TRUE(raster.ok());
    // Codes 32 to 126 inclusive make 95 glyphs, so a glyph's index is its code minus 32.
    const MonoFont f = raster.monoFont(32, 126);
    ASSERT_EQ(f.glyphs.size(), 95u);
    EXPECT_GE(f.height, 13);
    EXPECT_LE(f.height, 17);
    for (const MonoFont::Glyph& g : f.glyphs) {
        EXPECT_GT(g.width, 0);
        // Rows are padded to whole bytes and each glyph has f.height rows. For example, width 9 at
        // height 15 needs 2 * 15 = 30 bytes.
        EXPECT_EQ(g.bits.size(), static_cast<size_t>((g.width + 7) / 8 * f.height));
    }
    EXPECT_EQ(setBits(f.glyphs[0]), 0);  // space
    EXPECT_GT(setBits(f.glyphs['I' - 32]), 5);
    EXPECT_GT(f.glyphs['W' - 32].width, f.glyphs['i' - 32].width);
    // Descenders reach below the baseline row of a capital.
    auto lowestRow = [&f](int c) {
        const MonoFont::Glyph& g = f.glyphs[c - 32];
        const int rowBytes = (g.width + 7) / 8;
        int lowest = -1;
        for (int y = 0; y < f.height; y++)
            for (int b = 0; b < rowBytes; b++)
                if (g.bits[y * rowBytes + b]) lowest = y;
        return lowest;
    };
    EXPECT_GT(lowestRow('g'), lowestRow('E'));
}

TEST(FontRasterizer, TextCoverageHoldsTheLetters) {
    FontRasterizer raster(WOBBIN_FONT_BOLD, 40);
    ASSERT_TRUE(raster.ok());
    const Coverage wide = raster.text("Wobbin");
    const Coverage narrow = raster.text("i");
    EXPECT_GT(wide.width, 4 * narrow.width);
    EXPECT_EQ(wide.height, narrow.height);
    EXPECT_EQ(*std::max_element(wide.value.begin(), wide.value.end()), 255);
    // The margin stays empty.
    for (int y = 0; y < wide.height; y++) EXPECT_EQ(wide.at(0, y), 0);
    EXPECT_EQ(wide.at(-1, 0), 0);
    EXPECT_EQ(wide.at(wide.width, 0), 0);
}

TEST(FontRasterizer, AMissingFaceIsReported) {
    EXPECT_FALSE(FontRasterizer("/nonexistent/font.ttf", 12).ok());
}

}  // namespace
