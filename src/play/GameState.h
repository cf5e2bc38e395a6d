#pragma once

// The value of Game::state.
enum GameState {
    STATE_GAME_OVER = 0,
    STATE_PLAYING = 1,
    STATE_INTRO = 2,
    STATE_READY = 3,
    STATE_ATTRACT = 99,
};
