/*
 * Round-trips a bitmap, a two-glyph mono font and a raw byte block through DatafileWriter and back
 * through Allegro's load_datafile. The checks cover entry order, types, names, pixel colours,
 * glyph widths and the exact bytes. A second test confirms that save reports a path it cannot
 * create. Entries keep the order in which they were added, so index 0, 1 and 2 map to PIC, FNT and
 * RAW, with DAT_END after them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DatafileWriter.h"

namespace {

// A two-glyph font: an 'A' nine pixels wide (two bytes a row), a 'B' one wide.
MonoFont tinyFont() {
    MonoFont f;
    f.first = 'A';
    f.height = 3;
    MonoFont::Glyph wide;
    wide.width = 9;
    // Each row of the 9-wide glyph takes (9 + 7) / 8 = 2 bytes, leftmost pixel in the high bit.
    // Row 0 sets pixels 0 and 8, row 1 is blank, and row 2 sets pixels 0 through 8.
    wide.bits = {0x80, 0x80, 0x00, 0x00, 0xFF, 0x80};  // left pixel; empty row; full row
    MonoFont::Glyph bar;
    bar.width = 1;
    bar.bits = {0x80, 0x80, 0x80};
    f.glyphs = {wide, bar};
    return f;
}

TEST(DatafileWriter, ObjectsComeBackThroughTheLoader) {
    BITMAP* bmp = create_bitmap(3, 2);
    clear_to_color(bmp, bitmap_mask_color(bmp));
    putpixel(bmp, 1, 0, makecol(255, 0, 0));
    putpixel(bmp, 2, 1, makecol(255, 255, 255));
    const std::vector<unsigned char> bytes = {1, 2, 3, 0, 255};

    DatafileWriter writer;
    writer.addBitmap(bmp, "PIC");
    writer.addFont(tinyFont(), "FNT");
    writer.addData(bytes, "RAW");
    // The source bitmap is gone before save runs, so the writer must already hold its own pixels.
    destroy_bitmap(bmp);
    EXPECT_EQ(writer.count(), 3);
    EXPECT_EQ(writer.typeAt(1), DAT_FONT);
    const std::string path = ::testing::TempDir() + "/writer_round_trip.dat";
    ASSERT_TRUE(writer.save(path));

    DATAFILE* d = load_datafile(path.c_str());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d[0].type, DAT_BITMAP);
    ASSERT_EQ(d[1].type, DAT_FONT);
    ASSERT_EQ(d[2].type, DAT_DATA);
    EXPECT_EQ(d[3].type, DAT_END);
    EXPECT_STREQ(get_datafile_property(&d[0], DAT_NAME), "PIC");
    EXPECT_STREQ(get_datafile_property(&d[2], DAT_NAME), "RAW");

    BITMAP* back = static_cast<BITMAP*>(d[0].dat);
    ASSERT_EQ(back->w, 3);
    ASSERT_EQ(back->h, 2);
    // Pixels left at the mask colour must come back as MASK_COLOR_16, so transparency survives the
    // file.
    EXPECT_EQ(getpixel(back, 0, 0), MASK_COLOR_16);
    EXPECT_EQ(getpixel(back, 0, 1), MASK_COLOR_16);
    const int red = getpixel(back, 1, 0);
    // Red keeps only 5 bits in 16-bit colour, so 255 returns as at least 248, not exactly 255.
    EXPECT_GE(getr16(red), 248);
    EXPECT_EQ(getg16(red), 0);
    EXPECT_EQ(getb16(red), 0);
    EXPECT_EQ(getpixel(back, 2, 1), makecol16(255, 255, 255));

    FONT* f = static_cast<FONT*>(d[1].dat);
    EXPECT_TRUE(is_mono_font(f));
    EXPECT_EQ(text_height(f), 3);
    // Width 9 for 'A' plus width 1 for 'B' gives 10, since text_length sums the glyph widths.
    EXPECT_EQ(text_length(f, "AB"), 10);
    BITMAP* canvas = create_bitmap(12, 3);
    clear_to_color(canvas, 0);
    // Colour 1 on a canvas cleared to 0 makes each set glyph bit read back as exactly 1.
    textout_ex(canvas, f, "A", 0, 0, 1, -1);
    EXPECT_EQ(getpixel(canvas, 0, 0), 1);
    EXPECT_EQ(getpixel(canvas, 1, 0), 0);
    EXPECT_EQ(getpixel(canvas, 0, 1), 0);
    EXPECT_EQ(getpixel(canvas, 8, 2), 1);  // the ninth pixel sits in the second byte
    destroy_bitmap(canvas);

    ASSERT_EQ(d[2].size, 5);
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(d[2].dat),
                                         static_cast<unsigned char*>(d[2].dat) + 5),
              bytes);
    unload_datafile(d);
    std::remove(path.c_str());
}

TEST(DatafileWriter, ReportsAFileItCannotWrite) {
    DatafileWriter writer;
    writer.addData({1}, "RAW");
    // The directory does not exist, so the file cannot be opened and save must return false.
    EXPECT_FALSE(writer.save(::testing::TempDir() + "/no/such/dir/out.dat"));
}

}  // namespace
