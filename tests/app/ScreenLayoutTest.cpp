#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ConfigFile.h"
#include "app/Display.h"
#include "app/ScreenLayout.h"
#include "platform/ScreenDriver.h"

namespace {

TEST(ScreenLayout, TheDefaultWindowIsTheLargestWholeScaleThatFitsWithRoomForPanels) {
    struct Row {
        int w, h, scale;
    };
    for (const Row r : {Row{1280, 720, 1}, Row{1920, 1080, 1}, Row{1920, 1200, 1}, Row{2560, 1440, 2},
                        Row{3840, 2160, 3}, Row{7680, 4320, 7}, Row{0, 0, 1}, Row{640, 480, 1}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        EXPECT_EQ(ScreenLayout::fittingScale(r.w, r.h), r.scale);
    }
    // The player's choice stands unless it is too large.
    EXPECT_EQ(ScreenLayout::windowScale(1, 3840, 2160), 1);
    EXPECT_EQ(ScreenLayout::windowScale(3, 2560, 1440), 2);
    EXPECT_EQ(ScreenLayout::windowScale(0, 2560, 1440), 2);
    EXPECT_EQ(ScreenLayout::screenChoices(3840, 2160), (std::vector<int>{0, 3, 2, 1}));
}

// A scale fits when its window and 96 pixels of panels fit both ways: the
// desktops at each edge, and the largest scale there is.
TEST(ScreenLayout, AWindowFitsExactlyAtItsEdgeOnBothSides) {
    struct Row {
        int w, h, fits;
    };
    for (const Row r : {Row{1696, 1296, 2}, Row{1695, 1296, 1}, Row{1696, 1295, 1}, Row{2496, 1896, 3},
                        Row{2495, 1896, 2}, Row{2496, 1895, 2}, Row{6496, 4896, 8}, Row{6495, 4896, 7},
                        Row{6496, 4895, 7}, Row{20000, 20000, 8}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        EXPECT_EQ(ScreenLayout::fittingScale(r.w, r.h), r.fits);
        // A choice of just that scale stands; one larger, none or nonsense
        // gives the largest that fits.
        EXPECT_EQ(ScreenLayout::windowScale(r.fits, r.w, r.h), r.fits);
        for (const int chosen : {r.fits + 1, 0, -1, 99})
            EXPECT_EQ(ScreenLayout::windowScale(chosen, r.w, r.h), r.fits);
        EXPECT_EQ(ScreenLayout::screenChoices(r.w, r.h).size(), static_cast<std::size_t>(r.fits) + 1);
        EXPECT_EQ(ScreenLayout::screenChoices(r.w, r.h)[1], r.fits);
    }
}

TEST(ScreenLayout, FullScreenFillsTheHeightAtFourToThreeCentred) {
    struct Row {
        int w, h;
        ScreenLayout::Rect picture;
    };
    // The last rows: a bar of an odd number of pixels leaves the odd one
    // below or right; the side that does not fit 4:3 exactly is cut to
    // whole pixels.
    for (const Row& r : {Row{1920, 1080, {240, 0, 1440, 1080}}, Row{1280, 1024, {0, 32, 1280, 960}},
                         Row{2560, 1080, {560, 0, 1440, 1080}}, Row{1600, 1200, {0, 0, 1600, 1200}},
                         Row{800, 600, {0, 0, 800, 600}}, Row{1921, 1080, {240, 0, 1440, 1080}},
                         Row{1600, 1201, {0, 0, 1600, 1200}}, Row{2000, 1001, {333, 0, 1334, 1000}},
                         Row{1001, 1000, {0, 125, 1001, 750}}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        const ScreenLayout::Rect p = ScreenLayout::picture(r.w, r.h);
        EXPECT_TRUE(p == r.picture) << p.x << "," << p.y << " " << p.w << "x" << p.h;
    }
}

// The modes asked of the library, in order, until one is granted: W a
// window, F full screen, S the safe driver, T text mode.
struct ModeLog {
    static std::string asked;
    static int tries;
    static int grantFrom;  // the first attempt that succeeds
    static int setMode(int card, int w, int h, int, int) {
        const char* kind = card == GFX_AUTODETECT_WINDOWED       ? "W"
                           : card == platform::fullScreenDriver() ? "F"
                           : card == GFX_SAFE                    ? "S"
                                                                 : "T";
        asked += (asked.empty() ? "" : " ") + std::string(kind) + std::to_string(w) + "x" + std::to_string(h);
        return card != GFX_TEXT && ++tries > grantFrom ? 0 : -1;
    }
};
std::string ModeLog::asked;
int ModeLog::tries = 0;
int ModeLog::grantFrom = 0;

// Full screen takes the desktop's own mode when it holds the picture and is
// not the picture's size; a window its scale, then 1x; then the safe
// driver, and a full screen that cannot be had at all falls back to the
// window.
TEST(DisplayModes, EachModeFallsBackToTheNextInOrder) {
    BITMAP* savedScreen = screen;
    screen = create_bitmap(800, 600);
    Display::setGraphicsMode = ModeLog::setMode;
    struct Row {
        int desktopW, desktopH, windowed, scale, granted, result;
        std::string asked;
    };
    const Row rows[] = {
        {2560, 1440, 0, 0, 0, 0, "F2560x1440"},
        {2560, 1440, 0, 0, 1, 1, "F2560x1440 F800x600"},
        {2560, 1440, 0, 0, 2, 1, "F2560x1440 F800x600 S800x600"},
        {2560, 1440, 0, 0, 3, 1, "F2560x1440 F800x600 S800x600 W800x600"},
        {2560, 1440, 1, 0, 0, 0, "W1600x1200"},
        {2560, 1440, 1, 0, 1, 1, "W1600x1200 W800x600"},
        {2560, 1440, 1, 0, 2, 1, "W1600x1200 W800x600 S800x600"},
        {2560, 1440, 1, 3, 0, 0, "W1600x1200"},
        {2560, 1440, 1, 1, 0, 0, "W800x600"},
        {2560, 1440, 1, 1, 1, 1, "W800x600 S800x600"},
        {1696, 1296, 1, 0, 0, 0, "W1600x1200"},
        {1695, 1296, 1, 0, 0, 0, "W800x600"},
        {800, 600, 0, 0, 0, 0, "F800x600"},
        {1024, 600, 0, 0, 0, 0, "F1024x600"},
        {800, 601, 0, 0, 0, 0, "F800x601"},
        {1024, 599, 0, 0, 0, 0, "F800x600"},
        {640, 480, 0, 0, 1, 1, "F800x600 S800x600"},
        {0, 0, 0, 0, 0, 0, "F800x600"},
        {0, 0, 1, 0, 0, 0, "W800x600"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.asked);
        Display d;
        d.desktopW = r.desktopW;
        d.desktopH = r.desktopH;
        d.scale = r.scale;
        ModeLog::asked.clear();
        ModeLog::tries = 0;
        ModeLog::grantFrom = r.granted;
        EXPECT_EQ(d.setMode(800, 600, 16, r.windowed), r.result);
        EXPECT_EQ(ModeLog::asked, r.asked);
    }
    Display::setGraphicsMode = set_gfx_mode;
    destroy_bitmap(screen);
    screen = savedScreen;
}

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("wobbin_config_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        path = (folder / "wobbin" / "wobbin.cfg").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const std::string& text) {
        std::filesystem::create_directories(folder / "wobbin");
        std::ofstream(path) << text;
    }
    std::filesystem::path folder;
    std::string path;
};

TEST_F(ConfigFileTest, RoundTripKeepsOtherLinesAndIgnoresNonsense) {
    EXPECT_EQ(ConfigFile::readWindowScale(path), 0);  // no file yet, nor folder
    ASSERT_TRUE(ConfigFile::writeWindowScale(path, 3));
    EXPECT_EQ(ConfigFile::readWindowScale(path), 3);

    write("# my notes\n[other]\nkeep = yes\n[window]\nscale = 2\n");
    EXPECT_EQ(ConfigFile::readWindowScale(path), 2);
    ASSERT_TRUE(ConfigFile::writeWindowScale(path, 1));
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("# my notes"), std::string::npos) << text;
    EXPECT_NE(text.find("keep = yes"), std::string::npos) << text;
    EXPECT_EQ(ConfigFile::readWindowScale(path), 1);

    for (const int edge : {1, 8}) {
        write("[window]\nscale = " + std::to_string(edge) + "\n");
        EXPECT_EQ(ConfigFile::readWindowScale(path), edge);
    }
    for (const char* bad : {"[window]\nscale = 0\n", "[window]\nscale = 9\n", "[window]\nscale = 2x\n",
                            "[window]\nscale = two\n", "[window]\nscale = -1\n", "\x01\x02\xff garbage",
                            "[window]\n"}) {
        SCOPED_TRACE(bad);
        write(bad);
        EXPECT_EQ(ConfigFile::readWindowScale(path), 0);
    }
    EXPECT_EQ(ConfigFile::readWindowScale(""), 0);
    EXPECT_FALSE(ConfigFile::writeWindowScale("", 2));
}

TEST_F(ConfigFileTest, OnlyAsciiTextIsRead) {
    // Bytes on which Allegro's reader loops for ever, a character of two
    // bytes at the end of its line buffer, which it writes past, and a
    // plain note in UTF-8: each such byte reads as '?', the scale still
    // counts, and a save keeps the player's other lines.
    for (const std::string& bad : {std::string("[window]\nscale = 2\n# \xfd\x80\x80\x80\x80\x80\n"),
                                   "[window]\nscale = 2\n# " + std::string(252, 'a') + "\xc3\xa9",
                                   std::string("# caf\xc3\xa9\n[window]\nscale = 2\n")}) {
        write(bad);
        EXPECT_EQ(ConfigFile::readWindowScale(path), 2);
        ASSERT_TRUE(ConfigFile::writeWindowScale(path, 4));
        EXPECT_EQ(ConfigFile::readWindowScale(path), 4);
        std::ifstream in(path, std::ios::binary);
        const std::string kept(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(kept.find("# "), std::string::npos) << kept;
        EXPECT_EQ(kept.find('\x80'), std::string::npos) << kept;
    }
}

}  // namespace
