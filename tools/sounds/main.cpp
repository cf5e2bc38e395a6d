#include <cstdio>
#include <string>

#include "sounds/SoundSet.h"

// Synthesises the game's sounds and music into the given directory.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string problem = soundset::write(argv[1]);
    if (!problem.empty()) {
        std::fprintf(stderr, "gen_sounds: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
