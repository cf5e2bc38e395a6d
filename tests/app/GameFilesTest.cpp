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

TEST(GameFiles, HighScoresStayBesideWritableDataElseFollowThePlayerToTheirFolder) {
    const std::string data = "/opt/wobbin/share/wobbin/data/wobbin.dat";
    const std::string beside = "/opt/wobbin/share/wobbin/data/high.dat";
    const std::string user = "/home/p/.local/share/wobbin";
    const std::string players = "/home/p/.local/share/wobbin/high.dat";
    struct Row {
        bool writable;
        const char* userFolder;
        bool playersFile, besideFile;
        std::string read, saved;
        bool createFolder;
    };
    const Row rows[] = {
        // A folder the game may write keeps its file, whatever the player's folder holds.
        {true, user.c_str(), false, false, beside, beside, false},
        {true, user.c_str(), true, true, beside, beside, false},
        // Not writable: the player's folder, read from beside the data until it has its own.
        {false, user.c_str(), false, false, players, players, true},
        {false, user.c_str(), false, true, beside, players, true},
        {false, user.c_str(), true, true, players, players, true},
        {false, user.c_str(), true, false, players, players, true},
        // No player's folder to go to.
        {false, "", false, true, beside, beside, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.writable << " '" << r.userFolder << "' " << r.playersFile << " "
                                        << r.besideFile);
        const GameFiles::HighScorePlaces places =
            GameFiles::highScorePlacesFor(data, r.writable, r.userFolder, r.playersFile, r.besideFile);
        EXPECT_EQ(Path(places.read), Path(r.read));
        EXPECT_EQ(Path(places.saved), Path(r.saved));
        EXPECT_EQ(places.createFolder, r.createFolder);
    }
}

}  // namespace
