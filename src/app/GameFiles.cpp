/*
 * Finds the data file among candidate places and chooses where the high-score file is read from
 * and saved to. locate() builds the candidate list with placesFor, takes the first candidate that
 * is a regular file, then passes highScorePlacesFor whether that file's folder is writable and
 * which high.dat files already exist. The two static functions use only their arguments, so their
 * choices can be tested apart from the platform queries that locate() makes.
 */
#include "app/GameFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/PlayerFolders.h"

namespace fs = std::filesystem;

GameFiles gameFiles;

namespace {
constexpr const char* kDataName = "data/wobbin.dat";
constexpr const char* kHighScoreName = "high.dat";
constexpr const char* kConfigName = "wobbin.cfg";

bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Anything by that name, readable or not: a player's high.dat that cannot be
// read is still theirs, and the old file is not read in its place.
bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}
}  // namespace

std::vector<std::string> GameFiles::placesFor(const std::string& workingFolder,
                                              const std::string& programFolder) {
    // In the platform's own spelling of a path.
    const fs::path data = fs::path(kDataName).make_preferred();
    std::vector<std::string> candidates = {(fs::path(workingFolder) / data).string()};
    if (!programFolder.empty())
        candidates.push_back((fs::path(programFolder) / data).lexically_normal().string());
    for (const std::string& installed : platform::installedDataFiles(programFolder))
        candidates.push_back(installed);

    // Duplicates are dropped by exact string comparison, keeping the first; two spellings of one
    // folder both stay.
    std::vector<std::string> unique;
    for (const std::string& c : candidates) {
        bool seen = false;
        for (const std::string& u : unique) seen = seen || u == c;
        if (!seen) unique.push_back(c);
    }
    return unique;
}

GameFiles::HighScorePlaces GameFiles::highScorePlacesFor(const std::string& dataFile, bool dataFolderWritable,
                                                         const std::string& userFolder, bool playersFileExists,
                                                         bool besideFileExists) {
    const std::string beside = (fs::path(dataFile).parent_path() / kHighScoreName).string();
    // Read and saved beside the data file, with no folders to create.
    if (dataFolderWritable || userFolder.empty()) return {beside, beside, false};
    const std::string players = (fs::path(userFolder) / kHighScoreName).string();
    // Example: the data folder is read-only, the player's folder has no high.dat and one lies
    // beside the data file, so it is read beside and saved to the player's folder; after that save
    // playersFileExists is true and reading switches there.
    return {!playersFileExists && besideFileExists ? beside : players, players, true};
}

void GameFiles::locate() {
    std::error_code ec;
    fs::path working = fs::current_path(ec);
    // When current_path fails, "." is used, so the first candidate stays relative.
    if (ec) working = ".";
    places = placesFor(working.string(), platform::programFolder());

    const std::string settings = platform::playerConfigFolder();
    configFile = settings.empty() ? "" : (fs::path(settings) / kConfigName).string();

    dataFile.clear();
    for (const std::string& place : places) {
        if (isFile(place)) {
            dataFile = place;
            break;
        }
    }
    // With no data file found, the high-score paths keep their earlier values.
    if (dataFile.empty()) return;

    const std::string user = platform::playerDataFolder();
    const fs::path dataFolder = fs::path(dataFile).parent_path();
    const HighScorePlaces chosen = highScorePlacesFor(
        dataFile, platform::folderWritable(dataFolder.string()), user,
        !user.empty() && pathExists((fs::path(user) / kHighScoreName).string()),
        isFile((dataFolder / kHighScoreName).string()));
    highScoreFileRead = chosen.read;
    highScoreFile = chosen.saved;
    createHighScoreFolder = chosen.createFolder;
}
