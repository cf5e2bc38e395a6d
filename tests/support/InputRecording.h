#pragma once

#include <allegro.h>

#include <cstdint>
#include <random>
#include <vector>

// A game's input: the seed of the game's random numbers and the keys held at
// every tick. Played back from the same seed it replays the same game.
struct InputRecording {
    enum Key : std::uint8_t { UP = 1, DOWN = 2, LEFT = 4, RIGHT = 8, FIRE = 16 };

    unsigned seed = 1;
    std::vector<std::uint8_t> keys;  // per tick

    // Sets key[] for a tick; past the end nothing is held.
    void apply(std::size_t tick) const {
        const std::uint8_t held = tick < keys.size() ? keys[tick] : 0;
        key[KEY_UP] = (held & UP) != 0;
        key[KEY_DOWN] = (held & DOWN) != 0;
        key[KEY_LEFT] = (held & LEFT) != 0;
        key[KEY_RIGHT] = (held & RIGHT) != 0;
        key[KEY_SPACE] = (held & FIRE) != 0;
    }

    // A restless player: holds one key combination for a random while, then
    // another. Its choices come from their own generator, not the game's.
    static InputRecording wandering(unsigned seed, std::size_t ticks) {
        InputRecording r;
        r.seed = seed;
        std::mt19937 player(seed);
        while (r.keys.size() < ticks) {
            const auto held = static_cast<std::uint8_t>(player() % 32);
            const std::size_t hold = 20 + player() % 400;
            r.keys.insert(r.keys.end(), hold, held);
        }
        r.keys.resize(ticks);
        return r;
    }
};
