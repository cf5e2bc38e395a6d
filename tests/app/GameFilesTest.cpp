#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/GameFiles.h"

namespace {

using Path = std::filesystem::path;

TEST(GameFiles, DataIsLookedForUnderTheWorkingFolderThenBesideTheProgram) {
    auto places = GameFiles::placesFor("/home/p/games", "/opt/wobbin/bin");
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(Path(places[0]), Path("/home/p/games/data/wobbin.dat"));
    EXPECT_EQ(Path(places[1]), Path("/opt/wobbin/bin/data/wobbin.dat"));

    // Started from the program's own folder, no place is named twice.
    places = GameFiles::placesFor("/opt/wobbin/bin", "/opt/wobbin/bin");
    EXPECT_EQ(Path(places[0]), Path("/opt/wobbin/bin/data/wobbin.dat"));
    EXPECT_EQ(std::set<std::string>(places.begin(), places.end()).size(), places.size());
}

TEST(GameFiles, HighScoresStayBesideWritableDataElseGoToThePlayersFolder) {
    const std::string data = "/opt/wobbin/share/wobbin/data/wobbin.dat";
    const std::string user = "/home/p/.local/share/wobbin";
    EXPECT_EQ(Path(GameFiles::highScoreFileFor(data, true, user)), Path("/opt/wobbin/share/wobbin/data/high.dat"));
    EXPECT_EQ(Path(GameFiles::highScoreFileFor(data, false, user)), Path("/home/p/.local/share/wobbin/high.dat"));
    EXPECT_EQ(Path(GameFiles::highScoreFileFor(data, false, "")), Path("/opt/wobbin/share/wobbin/data/high.dat"));
}

}  // namespace
