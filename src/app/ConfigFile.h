#pragma once

#include <string>
#include <vector>

class KeyBindings;

// The player's settings that high.dat has no room for, kept in a text file
// through Allegro's config routines (which keep any other lines the file
// holds): the window's scale and the keys. A missing, unreadable or
// nonsensical file is taken as no choice.
class ConfigFile {
public:
    // The [board] section: the world table's address, the name runs go
    // under before one is typed, and whether runs are sent (the options'
    // switch).
    struct Board {
        std::string url;
        std::string name;
        bool sending = true;
    };

    // The window's whole scale the player chose: 1..8, or 0 for none.
    static int readWindowScale(const std::string& path);
    // The same from the file's text; only ASCII text is read.
    static int readWindowScale(const char* text, int length);
    // Writes the choice, making the file's folder if need be and replacing
    // a file that is not ASCII text; false when it could not be written.
    static bool writeWindowScale(const std::string& path, int scale);
    // Binds the keys the [keys] section names (KeyBindings::bind); a line
    // for each binding ignored.
    static std::vector<std::string> readKeyBindings(const std::string& path, KeyBindings& keys);
    // The same from the file's text; only ASCII text is read.
    static std::vector<std::string> readKeyBindings(const char* text, int length, KeyBindings& keys);
    static Board readBoard(const std::string& path);
    static Board readBoard(const char* text, int length);
    // Writes the options' switch into [board], as writeWindowScale writes.
    static bool writeBoardSending(const std::string& path, bool sending);
};
