#pragma once

#include <cstdint>

// What the rules read of the keys and the joystick in one tick, taken once
// as the tick starts. Live play reads it from key[] and the joystick; a
// replay takes it from the recording, so its ticks see what the recorded
// ones saw.
struct TickInput {
    enum Bit : std::uint16_t {
        UP = 1,       // Up, the stick's button 0
        DOWN = 2,     // Down, the stick's button 1
        LEFT = 4,     // Left, the stick pushed left
        RIGHT = 8,    // Right, the stick pushed right
        FIRE = 16,    // Space
        OUTLINE = 32, // D: the actors' outlines
        ENTER = 64,
        ESC = 128,
        BUTTON = 256, // the stick's button 0 alone: it skips the intro
    };
    static constexpr std::uint16_t kAllBits = 511;

    std::uint16_t bits = 0;

    bool has(Bit bit) const { return (bits & bit) != 0; }

    // The keys held now and, when one is usable, the joystick.
    static TickInput read();
};
