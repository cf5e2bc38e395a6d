#pragma once

#include <string>
#include <vector>

// What the player asked for on the command line.
struct CommandLine {
    enum Action { kPlay, kHelp, kVersion, kMistake };

    Action action = kPlay;
    int windowed = -1;    // this start's display mode: -1 as saved, 0 full screen, 1 windowed
    int scale = 0;        // the window's scale asked for, 1..8; 0 as saved
    std::string recordFile;  // --record: the next game played goes into this file
    std::string replayFile;  // --replay: the recorded game to show
    std::string board;       // --board: this start's world table, over wobbin.cfg's
    std::string mistake;  // what was wrong, when action is kMistake

    // Options are read in order; the first --help, --version or mistake
    // decides, and of --windowed, --scale and --fullscreen the last one
    // says whether the game plays in a window. --record and --replay take a
    // file name, --board an address, as the next argument or after '='; a
    // run records or replays at most one game.
    static CommandLine parse(int argc, const char* const* argv);

    // The text --help prints: usage, options, keys and files, naming the
    // places the data file is looked for.
    static std::string helpText(const std::vector<std::string>& dataPlaces);
    // A shorter text where the help is shown in a message box (a program
    // started from the desktop): the options, and where the rest is told.
    static std::string helpBoxText();
    static std::string versionText();
};
