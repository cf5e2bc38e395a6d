/*
 * Clears records for new occupants while keeping their place, and puts records in play with a
 * scaled size.
 */
#include "actors/Actor.h"

void Actor::reset() {
    const Actor previous = *this;
    *this = Actor{};
    x = previous.x;
    y = previous.y;
    movePeriod = previous.movePeriod;
    screenY = previous.screenY;
}

void Actor::activate() {
    alive = 1;
    visible = 1;
    // A scale of 150 on a 40-pixel base gives a width of 60.
    width = static_cast<int>(scale * 0.01 * baseWidth);
    height = static_cast<int>(scale * 0.01 * baseHeight);
}
