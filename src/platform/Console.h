#pragma once

#include <string>

// Text for the player who asked on the command line (--help, --version) or
// made a mistake there, and remarks for a player who started the game from
// one.
namespace platform {

// The answer to what was asked, on standard output. Where the platform
// shows it in a message box instead (no output to write to), boxText is
// shown when given: a box has less room than a terminal.
void say(const std::string& text, const std::string& boxText = "");
// A complaint, on standard error.
void complain(const std::string& text);
// A remark on standard error where there is one to write to; never a box.
void note(const std::string& text);

// The program's name as the player types it, and where the player reads
// about the game beyond --help.
std::string programName();
std::string manual();

}  // namespace platform
