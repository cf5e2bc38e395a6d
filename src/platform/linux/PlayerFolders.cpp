#include "platform/PlayerFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "XdgFolders.h"

namespace fs = std::filesystem;

namespace {
const char* home() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_dir : nullptr;
}
}  // namespace

std::string xdg::folder(const char* variable, const char* home, const char* fallback) {
    if (variable && variable[0] == '/') return (fs::path(variable) / "wobbin").string();
    if (home && home[0] == '/') return (fs::path(home) / fallback / "wobbin").string();
    return "";
}

std::string platform::programFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

std::vector<std::string> platform::installedDataFiles(const std::string& programFolder) {
    std::vector<std::string> files;
    if (!programFolder.empty()) {
        fs::path program = fs::path(programFolder).lexically_normal();
        if (program.filename().empty()) program = program.parent_path();  // a trailing slash
        // Found from the program's own folder, so that an install moved
        // elsewhere still works: Debian's games live in games/ with their
        // data in share/games/wobbin, a plain install keeps the program in
        // bin/ and its data in share/wobbin/data.
        const char* fromProgram = program.filename() == "games" ? WOBBIN_GAMES_DATA_DIR_FROM_GAMES
                                                                : WOBBIN_DATA_DIR_FROM_BIN;
        files.push_back((program / fromProgram / "wobbin.dat").lexically_normal().string());
    }
    // And last where this build was configured to install it.
    files.push_back((fs::path(WOBBIN_INSTALL_DATA_DIR) / "wobbin.dat").lexically_normal().string());
    return files;
}

std::string platform::playerDataFolder() {
    return xdg::folder(std::getenv("XDG_DATA_HOME"), home(), ".local/share");
}

std::string platform::playerConfigFolder() {
    return xdg::folder(std::getenv("XDG_CONFIG_HOME"), home(), ".config");
}

std::string platform::playerFilesHelp() {
    return "  wobbin.cfg         the window's scale and the keys, in\n"
           "                     $XDG_CONFIG_HOME/wobbin (~/.config/wobbin when\n"
           "                     XDG_CONFIG_HOME is unset)\n"
           "  high.dat           high scores and settings: beside wobbin.dat when the\n"
           "                     player may write there, else in $XDG_DATA_HOME/wobbin\n"
           "                     (~/.local/share/wobbin when XDG_DATA_HOME is unset)\n";
}

bool platform::folderWritable(const std::string& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

// Private to the player, as the XDG base directory rules ask.
int platform::makeFoldersFor(const std::string& file) {
    fs::path folder;
    for (const auto& part : fs::path(file).parent_path()) {
        folder /= part;
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}
