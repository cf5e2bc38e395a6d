#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameFiles.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GameFiles, DataIsLookedForUnderTheWorkingFolderThenBesideTheProgramThenInTheInstall) {
    auto places = GameFiles::placesFor("/home/p/games", "/opt/wobbin/bin");
    ASSERT_GE(places.size(), 3u);
    EXPECT_EQ(places[0], "/home/p/games/data/wobbin.dat");
    EXPECT_EQ(places[1], "/opt/wobbin/bin/data/wobbin.dat");
    // The install's data folder as seen from the program's own folder.
    EXPECT_EQ(places[2].rfind("/opt/wobbin/", 0), 0u) << places[2];
    EXPECT_TRUE(endsWith(places[2], "/wobbin/data/wobbin.dat")) << places[2];
    EXPECT_EQ(places[2].find(".."), std::string::npos) << places[2];
    // And as configured at build time, last.
    EXPECT_EQ(places.back()[0], '/');
    EXPECT_TRUE(endsWith(places.back(), "/wobbin/data/wobbin.dat")) << places.back();

    // Debian's layout for games: the program in games/, its data in
    // share/games/wobbin, from either spelling of the folder.
    for (const char* folder : {"/usr/games", "/usr/games/", "/tmp/root/usr/games"}) {
        places = GameFiles::placesFor("/home/p", folder);
        ASSERT_GE(places.size(), 3u);
        const std::string prefix = std::string(folder).substr(0, std::string(folder).rfind("/games"));
        EXPECT_EQ(places[2], prefix + "/share/games/wobbin/wobbin.dat") << folder;
    }

    // Started from the program's own folder, no place is named twice.
    places = GameFiles::placesFor("/opt/wobbin/bin", "/opt/wobbin/bin");
    EXPECT_EQ(places[0], "/opt/wobbin/bin/data/wobbin.dat");
    EXPECT_EQ(std::set<std::string>(places.begin(), places.end()).size(), places.size());
}

// The player's folders for scores and for settings: the XDG variable when
// it is an absolute path, else the usual folder under home, else none.
TEST(GameFiles, ThePlayersFoldersFollowTheXdgVariables) {
    struct Row {
        const char *xdg, *home, *data, *config;
    };
    const Row rows[] = {
        {"/x/d", "/home/p", "/x/d/wobbin", "/x/d/wobbin"},
        {nullptr, "/home/p", "/home/p/.local/share/wobbin", "/home/p/.config/wobbin"},
        {"", "/home/p", "/home/p/.local/share/wobbin", "/home/p/.config/wobbin"},
        {"relative/d", "/home/p", "/home/p/.local/share/wobbin", "/home/p/.config/wobbin"},
        {"/", nullptr, "/wobbin", "/wobbin"},
        {nullptr, "home/p", "", ""},
        {"", "", "", ""},
        {nullptr, nullptr, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.xdg ? r.xdg : "unset") + " " + (r.home ? r.home : "unset"));
        EXPECT_EQ(GameFiles::userFolder(r.xdg, r.home), r.data);
        EXPECT_EQ(GameFiles::configFolder(r.xdg, r.home), r.config);
    }
}

TEST(GameFiles, HighScoresStayBesideWritableDataElseGoToThePlayersFolder) {
    const std::string data = "/opt/wobbin/share/wobbin/data/wobbin.dat";
    const std::string user = "/home/p/.local/share/wobbin";
    EXPECT_EQ(GameFiles::highScoreFileFor(data, true, user), "/opt/wobbin/share/wobbin/data/high.dat");
    EXPECT_EQ(GameFiles::highScoreFileFor(data, false, user), "/home/p/.local/share/wobbin/high.dat");
    EXPECT_EQ(GameFiles::highScoreFileFor(data, false, ""), "/opt/wobbin/share/wobbin/data/high.dat");
}

}  // namespace
