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

TEST(ScreenLayout, FullScreenFillsTheHeightAtFourToThreeCentred) {
    struct Row {
        int w, h;
        ScreenLayout::Rect picture;
    };
    for (const Row& r : {Row{1920, 1080, {240, 0, 1440, 1080}}, Row{1280, 1024, {0, 32, 1280, 960}},
                         Row{2560, 1080, {560, 0, 1440, 1080}}, Row{1600, 1200, {0, 0, 1600, 1200}},
                         Row{800, 600, {0, 0, 800, 600}}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        const ScreenLayout::Rect p = ScreenLayout::picture(r.w, r.h);
        EXPECT_TRUE(p == r.picture) << p.x << "," << p.y << " " << p.w << "x" << p.h;
    }
}

// The modes asked of the library, in order, until one is granted.
struct ModeLog {
    struct Mode {
        int card, w, h;
    };
    static std::vector<Mode> asked;
    static int grantFrom;  // the first attempt that succeeds
    static int setMode(int card, int w, int h, int, int) {
        asked.push_back({card, w, h});
        return card != GFX_TEXT && static_cast<int>(asked.size()) > grantFrom ? 0 : -1;
    }
};
std::vector<ModeLog::Mode> ModeLog::asked;
int ModeLog::grantFrom = 0;

TEST(DisplayModes, EachModeFallsBackToTheNextInOrder) {
    BITMAP* savedScreen = screen;
    screen = create_bitmap(800, 600);
    Display d;
    d.desktopW = 2560;
    d.desktopH = 1440;
    Display::setGraphicsMode = ModeLog::setMode;
    struct Row {
        int windowed, scale, granted, result;
        std::vector<int> widths;  // of the modes asked for
    };
    for (const Row& r : {Row{0, 0, 0, 0, {2560}}, Row{0, 0, 1, 1, {2560, 800}}, Row{0, 0, 2, 1, {2560, 800, 800}},
                         Row{0, 0, 3, 1, {2560, 800, 800, 800}}, Row{1, 0, 0, 0, {1600}}, Row{1, 0, 1, 1, {1600, 800}}, Row{1, 1, 0, 0, {800}},
                         Row{1, 1, 1, 1, {800, 800}}}) {
        SCOPED_TRACE(std::to_string(r.windowed) + " " + std::to_string(r.granted));
        ModeLog::asked.clear();
        ModeLog::grantFrom = r.granted;
        d.scale = r.scale;
        EXPECT_EQ(d.setMode(800, 600, 16, r.windowed), r.result);
        std::vector<int> widths;
        for (const auto& m : ModeLog::asked) widths.push_back(m.w);
        EXPECT_EQ(widths, r.widths);
        // Then the safe driver at the picture's own size, and a full screen
        // that cannot be had at all falls back to the window.
        if (r.granted >= 2) {
            EXPECT_EQ(ModeLog::asked[2].card, GFX_SAFE);
        }
        if (r.granted == 3) {
            EXPECT_EQ(ModeLog::asked[3].card, GFX_AUTODETECT_WINDOWED);
        }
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

}  // namespace
