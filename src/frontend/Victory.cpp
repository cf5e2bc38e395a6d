#include <allegro.h>

#include "app/Colors.h"
#include "app/FramePacer.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/ShadowText.h"
#include "frontend/Transitions.h"
#include "frontend/VictoryScene.h"
#include "play/GameState.h"
#include "sound/SoundBank.h"

namespace {
// Runs the pending ticks, counting them; true when ENTER is down after one.
bool runTicks(VictoryScene& scene, FramePacer& pacer) {
    while (pendingTicks.load() != 0) {
        scene.tick();
        pendingTicks.fetch_sub(1);
        pacer.ticksRan(1);
        if (key[KEY_ENTER]) return true;
    }
    return false;
}
}  // namespace

void Game::showVictory() {
    fadeOut(50);
    soundBank.stop(SOUND_START_POWER);
    soundBank.stop(SOUND_MUSIC);
    soundBank.play(SOUND_VICTORY, 0);

    // ENTER leaves at any time, even before the results are shown; a press
    // still held from play ends it at once.
    VictoryScene scene;
    FramePacer pacer;
    bool firstFrame = true;
    while (!runTicks(scene, pacer) && !key[KEY_ENTER]) {
        if (pacer.frameDue()) {
            const bool fades = firstFrame;
            firstFrame = false;
            pacer.draw(
                [&] {
                    scene.draw(buffer);
                    if (fades)
                        fadeIn(buffer, 50);
                    else
                        present();
                },
                fades);
        }
        pacer.waitTick();
    }

    input::waitRelease(KEY_ENTER);
    enterHighScore();
    constexpr int kNormal = 3;
    if (!beerUnlocked && difficulty >= kNormal) unlockBeerChallenge();

    state = STATE_GAME_OVER;
    soundBank.play(SOUND_MUSIC, 1);
    soundBank.stop(SOUND_VICTORY);
    pendingTicks.store(1);
}
