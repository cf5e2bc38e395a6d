#include "app/GameFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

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
}  // namespace

std::vector<std::string> GameFiles::placesFor(const std::string& workingFolder,
                                              const std::string& programFolder) {
    std::vector<std::string> candidates = {(fs::path(workingFolder) / kDataName).string()};
    if (!programFolder.empty()) {
        fs::path program = fs::path(programFolder).lexically_normal();
        if (program.filename().empty()) program = program.parent_path();  // a trailing slash
        candidates.push_back((program / kDataName).string());
        // The install's data folder, found from the program's own folder so
        // that an install moved elsewhere still works: Debian's games live in
        // games/ with their data in share/games/wobbin, a plain install keeps
        // the program in bin/ and its data in share/wobbin/data.
        const char* fromProgram = program.filename() == "games" ? WOBBIN_GAMES_DATA_DIR_FROM_GAMES
                                                                : WOBBIN_DATA_DIR_FROM_BIN;
        candidates.push_back((program / fromProgram / "wobbin.dat").lexically_normal().string());
    }
    candidates.push_back((fs::path(WOBBIN_INSTALL_DATA_DIR) / "wobbin.dat").lexically_normal().string());

    std::vector<std::string> unique;
    for (const std::string& c : candidates) {
        bool seen = false;
        for (const std::string& u : unique) seen = seen || u == c;
        if (!seen) unique.push_back(c);
    }
    return unique;
}

std::string GameFiles::userFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "wobbin").string();
    if (home && home[0] == '/') return (fs::path(home) / ".local/share/wobbin").string();
    return "";
}

std::string GameFiles::configFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/') return (fs::path(xdgConfigHome) / "wobbin").string();
    if (home && home[0] == '/') return (fs::path(home) / ".config/wobbin").string();
    return "";
}

std::string GameFiles::highScoreFileFor(const std::string& dataFile, bool dataFolderWritable,
                                        const std::string& userFolder) {
    if (dataFolderWritable || userFolder.empty())
        return (fs::path(dataFile).parent_path() / kHighScoreName).string();
    return (fs::path(userFolder) / kHighScoreName).string();
}

void GameFiles::locate() {
    std::error_code ec;
    fs::path working = fs::current_path(ec);
    if (ec) working = ".";
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    places = placesFor(working.string(), ec ? std::string() : program.parent_path().string());

    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    const std::string settings = configFolder(std::getenv("XDG_CONFIG_HOME"), home);
    configFile = settings.empty() ? "" : (fs::path(settings) / kConfigName).string();

    dataFile.clear();
    for (const std::string& place : places) {
        if (isFile(place)) {
            dataFile = place;
            break;
        }
    }
    if (dataFile.empty()) return;

    const std::string user = userFolder(std::getenv("XDG_DATA_HOME"), home);
    const std::string dataFolder = fs::path(dataFile).parent_path().string();
    const bool writable = access(dataFolder.c_str(), W_OK | X_OK) == 0;
    highScoreFile = highScoreFileFor(dataFile, writable, user);
    createHighScoreFolder = !writable && !user.empty();
}
