/*
 * Finds the program's folder, the player's folder under APPDATA (used for config too), tests a
 * folder by making a file in it, and makes the folders a file needs.
 */
#include "platform/PlayerFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <windows.h>

namespace fs = std::filesystem;

std::string platform::programFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A count of MAX_PATH means the path was cut short, so an empty folder is returned rather than
    // a partial one.
    if (n == 0 || n == MAX_PATH) return "";
    return fs::path(path).parent_path().string();
}

// The game is unpacked from its zip wherever the player likes: its data is
// only ever beside the program.
std::vector<std::string> platform::installedDataFiles(const std::string&) { return {}; }

std::string platform::playerDataFolder() {
    const char* appData = std::getenv("APPDATA");
    // An unset or empty APPDATA gives an empty folder, not a relative "Wobbin".
    return appData && appData[0] ? (fs::path(appData) / "Wobbin").string() : "";
}

std::string platform::playerConfigFolder() { return playerDataFolder(); }

std::string platform::playerFilesHelp() {
    return "  wobbin.cfg         the window's scale and the keys, in %APPDATA%\\Wobbin\n"
           "  high.dat           high scores and settings: beside wobbin.dat when the\n"
           "                     player may write there, else in %APPDATA%\\Wobbin\n";
}

// Windows' access() says nothing of a folder's permissions: a file made and
// deleted at once tells.
bool platform::folderWritable(const std::string& folder) {
    const std::string probe = (fs::path(folder) / "wobbin-write-test.tmp").string();
    // Delete-on-close removes the probe when the handle closes, so nothing is left behind.
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

int platform::makeFoldersFor(const std::string& file) {
    std::error_code ec;
    fs::path folder;
    for (const auto& part : fs::path(file).parent_path()) {
        folder /= part;
        // Each prefix is checked first so a file in the way gives ENOTDIR; create_directories' own
        // errors all come back as EACCES.
        if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return ENOTDIR;
    }
    fs::create_directories(fs::path(file).parent_path(), ec);
    return ec ? EACCES : 0;
}
