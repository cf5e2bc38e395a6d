/*
 * Reads the command line into a CommandLine value, and builds the texts for --help, for a shorter
 * help shown in a message box, and for --version. parse walks the arguments once: the first help,
 * version or mistake returns at once, while display options may repeat and the last one decides
 * the window mode. An option's file or address is taken either after '=' or from the next
 * argument, which is then skipped.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

#include "app/ScreenLayout.h"
#include "platform/Console.h"
#include "platform/PlayerFolders.h"

namespace {
// A whole number from 1 to the largest scale, or 0.
int scaleFrom(const char* text) {
    int scale = 0;
    char rest = 0;
    // Worked: "3" fills one item and passes, while "3x" fills two and "x" none, so both give 0; a
    // count of 1 means nothing followed the number.
    if (std::sscanf(text, "%d%c", &scale, &rest) != 1) return 0;
    // 0 also stands for any number outside 1 to kMaxScale, so the caller reports one mistake for
    // all of them.
    return scale >= 1 && scale <= ScreenLayout::kMaxScale ? scale : 0;
}

// "--name" or "--name=FILE".
bool isFileOption(const char* arg, const char* name) {
    const std::size_t n = std::strlen(name);
    // Worked: --record and --record=f match, --recorder does not, since the character after the
    // name must end the argument or be '='.
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}
}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // A lone '-' is not an option and falls to the unexpected-argument case, as does every
        // argument after --, since the game takes no plain arguments.
        if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--") == 0) {
                optionsEnded = true;
            } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
                line.action = kHelp;
                return line;
            } else if (std::strcmp(arg, "--version") == 0) {
                line.action = kVersion;
                return line;
            } else if (std::strcmp(arg, "--windowed") == 0) {
                line.windowed = 1;
            } else if (std::strcmp(arg, "--fullscreen") == 0) {
                line.windowed = 0;
            } else if (std::strcmp(arg, "--scale") == 0 || std::strncmp(arg, "--scale=", 8) == 0) {
                // In --scale=3 the '=' is at index 7; the bare form takes the next argument and
                // skips it, and with none left it is a mistake.
                const char* value = arg[7] == '=' ? arg + 8 : i + 1 < argc ? argv[++i] : nullptr;
                if (!value) {
                    line.action = kMistake;
                    line.mistake = "option '--scale' needs a number from 1 to 8";
                    return line;
                }
                line.scale = scaleFrom(value);
                if (line.scale == 0) {
                    line.action = kMistake;
                    line.mistake = std::string("the scale must be a whole number from 1 to 8, not '") +
                                   value + "'";
                    return line;
                }
                // A scale implies a window, so a later --fullscreen still wins but an earlier one
                // is overridden.
                line.windowed = 1;
            } else if (isFileOption(arg, "--record") || isFileOption(arg, "--replay")) {
                const bool record = isFileOption(arg, "--record");
                std::string& file = record ? line.recordFile : line.replayFile;
                const char* equals = std::strchr(arg, '=');
                // --record= with nothing after '=' leaves the name empty and is reported like a
                // missing one.
                file = equals ? equals + 1 : i + 1 < argc ? argv[++i] : "";
                // One text covers both mistakes; an empty text means the option was fine.
                line.mistake = file.empty() ? std::string("option '") + (record ? "--record" : "--replay") +
                                                  "' needs a file name"
                               : !line.recordFile.empty() && !line.replayFile.empty()
                                   ? "--record and --replay cannot be used together"
                                   : "";
                if (!line.mistake.empty()) {
                    line.action = kMistake;
                    return line;
                }
            } else if (isFileOption(arg, "--board")) {
                const char* equals = std::strchr(arg, '=');
                line.board = equals ? equals + 1 : i + 1 < argc ? argv[++i] : "";
                if (line.board.rfind("http://", 0) != 0 && line.board.rfind("https://", 0) != 0) {
                    line.action = kMistake;
                    line.mistake = "option '--board' needs the board's address, such as http://127.0.0.1:8765/";
                    return line;
                }
            } else {
                line.action = kMistake;
                line.mistake = std::string("unknown option '") + arg + "'";
                return line;
            }
        } else {
            line.action = kMistake;
            line.mistake = std::string("unexpected argument '") + arg + "'";
            return line;
        }
    }
    return line;
}

std::string CommandLine::helpText(const std::vector<std::string>& dataPlaces) {
    std::string places;
    // Each data place goes on its own line, indented to the column of the option descriptions.
    for (const std::string& p : dataPlaces) places += "                       " + p + "\n";
    // Adjacent literals merge at compile time, and the std::string from programName lets + join
    // the rest.
    return "Usage: " + platform::programName() + " [OPTION]...\n"
           "Steer a fart bubble from the deep ocean up to the surface.\n"
           "\n"
           "Options:\n"
           "      --windowed     play in a window, now and on later starts\n"
           "      --scale N      play in a window N times the game's 800x600 (N from 1\n"
           "                     to 8, at most what fits the desktop), now and on\n"
           "                     later starts; without it the largest that fits\n"
           "      --fullscreen   play full screen at the desktop's own resolution, now\n"
           "                     and on later starts\n"
           "      --record FILE  record the next game played into FILE\n"
           "      --replay FILE  show the game recorded in FILE, then exit\n"
           "      --board URL    send this start's games to the world table at URL\n"
           "                     (the [board] section of wobbin.cfg names one for\n"
           "                     every start)\n"
           "  -h, --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "Keys:\n"
           "  Left, Right        steer the bubble\n"
           "  Up, Down           rise faster, rise slower\n"
           "  Space              fire the laser\n"
           "  Enter              start, confirm, pause\n"
           "  Esc                pause, leave a screen, quit\n"
           "  S                  save the screen as scr.bmp in the working folder\n"
           "  Alt+Enter          switch between the window and full screen\n"
           "  These are the defaults: the [keys] section of wobbin.cfg binds others\n"
           "  (see " + platform::manual() + "). A joystick steers too; its first button rises faster\n"
           "  and starts a game, its second rises slower. Play pauses when another\n"
           "  window takes the keyboard.\n"
           "\n"
           "Files:\n"
           "  wobbin.dat         the pictures, fonts and sounds, looked for at\n" +
           places +
           platform::playerFilesHelp() +
           "\n"
           "A run with --record or --replay keeps no scores and no settings: it writes\n"
           "neither high.dat nor wobbin.cfg, and sends nothing to a world table.\n"
           "\n"
           "Exit status: 0 when the player quits, 1 after an error message (a recording\n"
           "that cannot be read or written, a replay that went apart), 2 for a mistake\n"
           "on the command line.\n";
}

// Kept short for a message box; it points to the manual and to --help for the rest.
std::string CommandLine::helpBoxText() {
    return "Usage: " + platform::programName() + " [OPTION]...\n"
           "\n"
           "--windowed: play in a window\n"
           "--scale N: play in a window N times 800x600\n"
           "--fullscreen: play full screen\n"
           "--record FILE: record the next game played\n"
           "--replay FILE: show a recorded game\n"
           "--board URL: send games to a world table\n"
           "--version: show the version\n"
           "\n"
           "The keys, the files and the options are told in " + platform::manual() + ".\n"
           "From a command prompt, " + platform::programName() + " --help lists them all.\n";
}

// WOBBIN_VERSION must be a string literal for it to join the literals around it at compile time.
std::string CommandLine::versionText() { return "wobbin " WOBBIN_VERSION "\n"; }
