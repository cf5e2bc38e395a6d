#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/GameFiles.h"
#include "platform/PlayerFolders.h"
#include "platform/linux/XdgFolders.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(PlayerFolders, TheInstallsDataIsFoundFromTheProgramsFolderThenAsConfigured) {
    auto places = GameFiles::placesFor("/home/p/games", "/opt/wobbin/bin");
    ASSERT_GE(places.size(), 3u);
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
}

// The player's folders for scores and for settings: the XDG variable when
// it is an absolute path, else the usual folder under home, else none.
TEST(PlayerFolders, ThePlayersFoldersFollowTheXdgVariables) {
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
        EXPECT_EQ(xdg::folder(r.xdg, r.home, ".local/share"), r.data);
        EXPECT_EQ(xdg::folder(r.xdg, r.home, ".config"), r.config);
    }
    for (const char* variable : {"$XDG_CONFIG_HOME/wobbin", "$XDG_DATA_HOME/wobbin"})
        EXPECT_NE(platform::playerFilesHelp().find(variable), std::string::npos) << variable;
}

// The player's folders are the player's alone, as the XDG rules ask.
TEST(PlayerFolders, MadeFoldersArePrivateAndAFileInTheWaySaysSo) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wobbin_folders_" + std::to_string(getpid()));
    fs::remove_all(dir);
    ASSERT_EQ(platform::makeFoldersFor((dir / "a/b/high.dat").string()), 0);
    EXPECT_EQ(fs::status(dir / "a").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "a/b").permissions(), fs::perms::owner_all);
    EXPECT_EQ(platform::makeFoldersFor((dir / "a/b/high.dat").string()), 0);  // already there
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(platform::makeFoldersFor((dir / "file/c/high.dat").string()), ENOTDIR);
    EXPECT_TRUE(platform::folderWritable(dir.string()));
    EXPECT_FALSE(platform::folderWritable((dir / "none").string()));
    fs::remove_all(dir);
}

}  // namespace
