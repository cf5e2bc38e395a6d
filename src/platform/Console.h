#pragma once

#include <string>

// Text for the player who asked on the command line (--help, --version) or
// made a mistake there.
namespace platform {

// The answer to what was asked, on standard output.
void say(const std::string& text);
// A complaint, on standard error.
void complain(const std::string& text);

}  // namespace platform
