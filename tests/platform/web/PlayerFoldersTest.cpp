#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameFiles.h"
#include "platform/PlayerFolders.h"

namespace fs = std::filesystem;

namespace {

// The page keeps the data file in /data, read-only, and the player's files
// in the browser's storage at /player: the high scores go there.
TEST(WebPlayerFolders, ThePlayersFilesLiveInThePagesStorage) {
    EXPECT_EQ(platform::playerDataFolder(), "/player");
    EXPECT_EQ(platform::playerConfigFolder(), "/player");
    EXPECT_EQ(GameFiles::placesFor("/", platform::programFolder()),
              std::vector<std::string>{"/data/wobbin.dat"});
    const GameFiles::HighScorePlaces places =
        GameFiles::highScorePlacesFor("/data/wobbin.dat", false, platform::playerDataFolder(), false, false);
    EXPECT_EQ(places.read, "/player/high.dat");
    EXPECT_EQ(places.saved, "/player/high.dat");
}

TEST(WebPlayerFolders, FoldersAreMadeFromTheRootDown) {
    const fs::path top = fs::temp_directory_path() / ("wobbin_web_" + std::to_string(getpid()));
    const fs::path file = top / "a" / "b" / "high.dat";
    EXPECT_EQ(platform::makeFoldersFor(file.string()), 0);
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    EXPECT_EQ(platform::makeFoldersFor(file.string()), 0);  // again: they are there
    EXPECT_TRUE(platform::folderWritable(file.parent_path().string()));
    fs::remove_all(top);
}

}  // namespace
