#pragma once

// A powerup's type is its variant; the drawn frame of the powerup strip is
// the type + 1.
enum PowerupType {
    POWERUP_LIFE = 0,
    POWERUP_PINK = 1,    // smaller bubble
    POWERUP_BLACK = 2,   // bigger bubble, points lost
    POWERUP_BLUE = 3,    // the touch-kill power
    POWERUP_YELLOW = 4,  // clears the screen of enemies
    POWERUP_LASER = 5,
    POWERUP_BEER = 6,
};
