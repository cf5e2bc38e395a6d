#pragma once

struct TickInput;

// Direction bits of a tick's input.
enum SteeringBit {
    STEER_UP = 1,
    STEER_DOWN = 2,
    STEER_LEFT = 4,
    STEER_RIGHT = 8,
};

// At most one vertical and one horizontal bit: up wins over down, left over right.
int readSteering(const TickInput& input);
