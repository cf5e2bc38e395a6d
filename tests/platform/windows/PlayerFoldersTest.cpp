/*
 * Checks where Windows keeps the game's files: placesFor gives two places whatever folders are
 * passed, and the player's scores and settings share %APPDATA%\Wobbin. makeFoldersFor creates
 * missing folders, returns 0 when they already exist and returns ENOTDIR when a file stands in the
 * path; folderWritable tells a writable folder from a missing one.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameFiles.h"
#include "platform/PlayerFolders.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayerFolders, TheDataIsOnlyBesideTheProgramAndThePlayersFilesInAppData) {
    const std::string program = platform::programFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(fs::exists(fs::path(program) / "wobbin_tests.exe")) << program;
    EXPECT_EQ(GameFiles::placesFor("C:\\games", "D:\\wobbin").size(), 2u);

    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(fs::path(platform::playerDataFolder()), fs::path(appData) / "Wobbin");
    EXPECT_EQ(platform::playerConfigFolder(), platform::playerDataFolder());
    EXPECT_NE(platform::playerFilesHelp().find("%APPDATA%\\Wobbin"), std::string::npos);
}

TEST(PlayerFolders, FoldersAreMadeAndAFileInTheWaySaysSo) {
    const fs::path dir = fs::temp_directory_path() / "wobbin_folders";
    fs::remove_all(dir);
    ASSERT_EQ(platform::makeFoldersFor((dir / "a/b/high.dat").string()), 0);
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));
    EXPECT_EQ(platform::makeFoldersFor((dir / "a/b/high.dat").string()), 0);  // already there
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(platform::makeFoldersFor((dir / "file/c/high.dat").string()), ENOTDIR);
    EXPECT_TRUE(platform::folderWritable(dir.string()));
    EXPECT_FALSE(platform::folderWritable((dir / "none").string()));
    // The probe leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

}  // namespace
