/*
 * Prints the game's messages on the terminal: complaints and notes on standard error, everything
 * said on standard output.
 */
#include "platform/Console.h"

#include <cstdio>

void platform::say(const std::string& text, const std::string&) { std::fputs(text.c_str(), stdout); }

void platform::complain(const std::string& text) { std::fputs(text.c_str(), stderr); }

void platform::note(const std::string& text) { std::fputs(text.c_str(), stderr); }

std::string platform::programName() { return "wobbin"; }

std::string platform::manual() { return "wobbin(6)"; }
