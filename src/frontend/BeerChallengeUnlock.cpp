#include <allegro.h>

#include "app/Colors.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/ShadowText.h"
#include "sound/SoundBank.h"

void Game::unlockBeerChallenge() {
    clear_bitmap(display.canvas);
    shadowTextCentre(display.canvas, gameFont(entry::kFontText), "You unlocked the Beer Challenge!",
                     400, 287, colorWhite);
    display.show();
    soundBank.play(SOUND_BEER_JINGLE, 0);
    input::waitPressOrRelease(KeyBindings::START);
    beerUnlocked = 1;
    // Saved at once: the unlock must survive a crash or a killed window.
    saveHighScores();
}
