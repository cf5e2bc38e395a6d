#include <allegro.h>

#include <cstdio>

#include "actors/StripFrame.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/ShadowText.h"
#include "frontend/Transitions.h"
#include "play/GameState.h"
#include "play/PlayResult.h"
#include "play/Recording.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kGameOverPauseMs = 650;
constexpr int kAwardCount = 5;
constexpr int kAwardIconSize = 32;

// The texts and award icons over the frozen, darkened frame on the screen.
void drawGameOverTexts(const Game& g) {
    BITMAP* screen = display.canvas;
    FONT* title = gameFont(entry::kFontTitle);
    FONT* text = gameFont(entry::kFontText);
    char line[64];
    shadowTextCentre(screen, title, "Game Over", 400, 50, colorHighlight);
    shadowTextCentre(screen, text, "your score:", 400, 150, colorWhite);
    std::snprintf(line, sizeof line, "%d", world.score);
    shadowTextCentre(screen, title, line, 400, 200, colorWhite);
    shadowTextCentre(screen, text, "checkpoint:", 400, 300, colorWhite);
    std::snprintf(line, sizeof line, "%d / %d (%d%%)", world.checkpointsPassed,
                  g.checkpointsTotal, g.climbedPercent());
    shadowTextCentre(screen, title, line, 400, 350, colorWhite);
    shadowTextCentre(screen, text, "awards:", 400, 450, colorHighlight);
    for (int i = 0; i < kAwardCount; i++) {
        if (world.awards[i])
            drawStripFrame(screen, display.spriteHandle[SPR_AWARDS], i + 1, 313 + 35 * i, 500,
                           kAwardIconSize, kAwardIconSize);
    }
}
}  // namespace

int Game::climbedPercent() const { return 100 - static_cast<int>(cameraY / levelLength * 100.0); }

// Death: the frozen last frame turns dark blue under the result, a fresh
// ENTER press leads to the name entry, then either the high-score table or
// the same kind of game again.
int Game::gameOver() {
    // A replay ends at the death, without the screens that wait for a player.
    if (endTape(Recording::DIED)) return PLAY_TO_MENU;
    soundBank.resetMusicChannel();
    world.beerTicks = 0;
    input::sleepMs(kGameOverPauseMs);
    state = STATE_GAME_OVER;
    soundBank.play(SOUND_GAME_OVER, 0);
    stipple(buffer, 0);
    tintRect(buffer, 0, 0, 800, 600, -100, -100, 0);
    present();
    drawGameOverTexts(*this);
    display.show();

    input::waitFreshPress(KeyBindings::START);
    enterHighScore();
    // The time spent on this screen is not caught up.
    pendingTicks.store(1);
    if (madeHighScore) {
        // The table is shown next, without the buzz of a Beer Challenge.
        beerActive = 0;
        return PLAY_SHOW_HIGH_SCORES;
    }
    soundBank.play(SOUND_READY, 0);
    return PLAY_AGAIN;
}

// The surface: the win screen and its name entry.
int Game::levelEnd() {
    if (endTape(Recording::SURFACED)) return PLAY_TO_MENU;
    showVictory();
    if (!madeHighScore) return PLAY_TO_MENU;
    // As after a game over with a new entry: the table that comes next must
    // not shake under the buzz of a Beer Challenge that has ended.
    beerActive = 0;
    return PLAY_SHOW_HIGH_SCORES;
}
