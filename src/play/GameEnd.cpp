#include "app/FrameTimer.h"
#include "app/Game.h"
#include "play/GameState.h"
#include "play/PlayResult.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
}

// Death. The Game Over screen with the score, checkpoints and awards, its
// wait for ENTER and the name entry come with the end screens; until then a
// death restarts the game at once, as after a score that makes no entry.
int Game::gameOver() {
    soundBank.resetMusicChannel();
    world.beerTicks = 0;
    state = STATE_GAME_OVER;
    pendingTicks.store(1);
    soundBank.play(SOUND_READY, 0);
    return PLAY_AGAIN;
}

// The surface. The victory screen and its name entry come with the end
// screens; until then the game goes back to the menu.
int Game::levelEnd() {
    return madeHighScore ? PLAY_SHOW_HIGH_SCORES : PLAY_TO_MENU;
}
