#pragma once

#include <cstdint>

// What the rules read of the keys and the joystick in one tick, taken once
// as the tick starts: actions, whichever keys they are bound to
// (KeyBindings). Live play reads it from key[] and the joystick; a replay
// takes it from the recording, so its ticks see what the recorded ones saw,
// under any bindings.
struct TickInput {
    enum Bit : std::uint16_t {
        UP = 1,       // up, the stick's button 0
        DOWN = 2,     // down, the stick's button 1
        LEFT = 4,     // left, the stick pushed left
        RIGHT = 8,    // right, the stick pushed right
        FIRE = 16,    // fire
        OUTLINE = 32, // D, unless an action has it: the actors' outlines
        ENTER = 64,   // start
        ESC = 128,    // leave; also the focus lost during play
        BUTTON = 256, // the stick's button 0 alone: it skips the intro
    };
    static constexpr std::uint16_t kAllBits = 511;

    std::uint16_t bits = 0;

    bool has(Bit bit) const { return (bits & bit) != 0; }

    // The keys held now and, when one is usable, the joystick.
    static TickInput read();
};
