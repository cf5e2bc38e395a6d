#include "platform/Console.h"

#include <cstdio>

// The page shows the browser's console for both, and the game's complaints
// and remarks on the page too, a line at a time (page.js).
void platform::say(const std::string& text, const std::string&) { std::fputs(text.c_str(), stdout); }

void platform::complain(const std::string& text) { std::fputs(text.c_str(), stderr); }

void platform::note(const std::string& text) { std::fputs(text.c_str(), stderr); }

// A page has no command line of its own: its address's parameters are the
// options it takes (?replay=FILE, ?record).
std::string platform::programName() { return "wobbin"; }

std::string platform::manual() { return "Wobbin's README"; }
