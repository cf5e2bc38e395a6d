#pragma once

#include <cstdint>
#include <string>

#include "play/PlayTape.h"
#include "play/Recording.h"

// The game with no window, timer, sound device, joystick or player's files,
// as the tools and the board server run it: the data file loaded, memory
// bitmaps for the screens, the pools made. A recorded game replays through
// the real play loop as fast as the processor goes.
class HeadlessGame {
public:
    // How a replay ended, and the world as it left it.
    struct Replayed {
        PlayTape::Outcome outcome = PlayTape::kUnderWay;
        std::uint32_t apartTick = 0;  // where it went apart (kApart)
        std::uint32_t ticks = 0;      // ticks run
        int ending = 0;               // the recording's Ending it reached
        std::int32_t score = 0;
        int checkpoints = 0;
        int awards[5] = {};
        int climbed = 0;  // percent of the level, as the Game Over screen shows it
    };

    // Starts Allegro without a system driver and loads the data file: an
    // empty string, or what is wrong.
    static std::string start(const std::string& dataFile);
    // Replays the recording to its end or to where it goes apart. Pauses
    // take no time, as nobody watches.
    static Replayed replay(const Recording& recording);
};
