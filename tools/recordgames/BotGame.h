#pragma once

#include <cstdint>

#include "play/Recording.h"

// One game played headless by the bot through the real play loop and
// recorded by the real recorder, in memory (after HeadlessGame::start).
struct BotGame {
    unsigned botSeed = 1;
    std::uint32_t gameSeed = 1;
    int difficulty = 3;
    int beer = 0;
    bool pauses = false;
    int quitAfter = 0;  // ticks of play before the bot quits; 0 plays to the end

    Recording play() const;
};
