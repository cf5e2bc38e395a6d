#include "platform/Console.h"

#include <cstdio>

void platform::say(const std::string& text) { std::fputs(text.c_str(), stdout); }

void platform::complain(const std::string& text) { std::fputs(text.c_str(), stderr); }
