/*
 * Folds a tick's input into steering bits, keeping only the first-checked direction when both
 * opposites are held.
 */
#include "play/Steering.h"

#include "play/TickInput.h"

int readSteering(const TickInput& input) {
    int bits = 0;
    if (input.has(TickInput::UP))
        bits |= STEER_UP;
    else if (input.has(TickInput::DOWN))
        bits |= STEER_DOWN;
    if (input.has(TickInput::LEFT))
        bits |= STEER_LEFT;
    else if (input.has(TickInput::RIGHT))
        bits |= STEER_RIGHT;
    return bits;
}
