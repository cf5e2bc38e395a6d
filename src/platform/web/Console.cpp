#include "platform/Console.h"

#include <cstdio>

// The page shows the browser's console for both, and the game's complaints
// on the page too (library.js).
void platform::say(const std::string& text) { std::fputs(text.c_str(), stdout); }

void platform::complain(const std::string& text) { std::fputs(text.c_str(), stderr); }
