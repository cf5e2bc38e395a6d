#pragma once

#include <string>

// The player's settings that high.dat has no room for, kept in a text file
// through Allegro's config routines (which keep any other lines the file
// holds). A missing, unreadable or nonsensical file is taken as no choice.
class ConfigFile {
public:
    // The window's whole scale the player chose: 1..8, or 0 for none.
    static int readWindowScale(const std::string& path);
    // The same from the file's text; only ASCII text is read.
    static int readWindowScale(const char* text, int length);
    // Writes the choice, making the file's folder if need be and replacing
    // a file that is not ASCII text; false when it could not be written.
    static bool writeWindowScale(const std::string& path, int scale);
};
