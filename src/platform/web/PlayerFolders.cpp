#include "platform/PlayerFolders.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The page puts the data file in /data, read-only as an installed game's,
// and the player's folder in the browser's storage at /player (library.js).
namespace {
constexpr const char* kPlayerFolder = "/player";
}

std::string platform::programFolder() { return ""; }

std::vector<std::string> platform::installedDataFiles(const std::string&) { return {}; }

std::string platform::playerDataFolder() { return kPlayerFolder; }

std::string platform::playerConfigFolder() { return kPlayerFolder; }

std::string platform::playerFilesHelp() {
    return "  wobbin.cfg         the keys, and high.dat, the high scores and settings,\n"
           "                     in this browser's storage for the page\n";
}

bool platform::folderWritable(const std::string& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

// Folders that stand are left alone: the browser's file system answers
// ENOENT, not EEXIST, for making its root, and EACCES where a file stands
// in a folder's way, which is ENOTDIR elsewhere.
int platform::makeFoldersFor(const std::string& file) {
    fs::path folder;
    for (const auto& part : fs::path(file).parent_path()) {
        folder /= part;
        struct stat st;
        if (stat(folder.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return ENOTDIR;
            continue;
        }
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}
