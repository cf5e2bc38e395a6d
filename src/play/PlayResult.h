#pragma once

// What a play pass (and World::update) tells the front end.
enum PlayResult {
    PLAY_CONTINUE = 0,
    PLAY_TO_MENU = 1,
    PLAY_AGAIN = 2,
    PLAY_SHOW_HIGH_SCORES = 3,
};
