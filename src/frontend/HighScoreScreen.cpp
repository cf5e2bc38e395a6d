// The high-score table over the darkened live ocean.
#include <allegro.h>

#include <string>

#include "actors/ActorPool.h"
#include "actors/StripFrame.h"
#include "app/BoardClient.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/FramePacer.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/Transitions.h"
#include "play/GameState.h"
#include "play/World.h"

// Draws the table into the game's buffer without presenting it. Each string is drawn twice, first
// in black a few pixels right and down as a shadow, then in its colour on top. Rows are 45 pixels
// apart from y 100, so the third place (i = 2) sits at y 190, and only first place takes the
// highlight colour.
void Game::drawHighScoreTable() {
    BITMAP* b = buffer;
    FONT* text = gameFont(entry::kFontText);
    FONT* title = gameFont(entry::kFontTitle);
    textout_centre_ex(b, title, "hI sCoReS", 405, 13, 0, -1);
    textout_centre_ex(b, title, "hI sCoReS", 400, 10, colorWhite, -1);
    for (int i = 0; i < HighScoreTable::kPlaces; i++) {
        const HighScoreEntry& e = highScores[i];
        const int y = 100 + 45 * i;
        const int colour = i == 0 ? colorHighlight : colorWhite;
        textprintf_ex(b, text, 60, y + 3, 0, -1, "%d: %s", i + 1, e.name);
        textprintf_ex(b, text, 433, y + 3, 0, -1, "| %d", e.score);
        textprintf_ex(b, text, 60, y, colour, -1, "%d: %s", i + 1, e.name);
        textprintf_ex(b, text, 430, y, colour, -1, "| %d", e.score);
        // Award k uses frame k + 1 of the awards strip, and awards are 35 pixels apart, so the
        // third award (k = 2) lands at x 670.
        for (int k = 0; k < 5; k++)
            if (e.awards[k])
                drawStripFrame(b, display.spriteHandle[SPR_AWARDS], k + 1, 600 + 35 * k, y + 10, 32, 32);
    }
    // The beer record line is drawn only once the challenge is unlocked.
    if (beerUnlocked) {
        textprintf_centre_ex(b, text, 402, 562, 0, -1, "Beer Challenge:  %s   %d", beerRecordName,
                             beerRecordScore);
        textprintf_centre_ex(b, text, 400, 560, colorWhite, -1, "Beer Challenge:  %s   %d",
                             beerRecordName, beerRecordScore);
    }
    // With a world table set, its word on the last run, under the table.
    const std::string board = boardClient.statusLine();
    // When there is no world table, or nothing to report, the status line is empty and nothing is
    // drawn.
    if (!board.empty()) {
        FONT* small = gameFont(entry::kFontSmall);
        textout_centre_ex(b, small, board.c_str(), 402, 539, 0, -1);
        textout_centre_ex(b, small, board.c_str(), 400, 537, colorHighlight, -1);
    }
}

// The live ocean runs behind the table in the attract state with the bubble hidden. The saved
// state and bubble visibility are put back on leaving.
void Game::showHighScores() {
    fadeOut(50);
    const int savedState = state;
    const float savedVisible = world.bubbleVisible;
    world.reset();
    state = STATE_ATTRACT;
    world.bubbleVisible = 0.0f;
    // One pending tick gives the first pass an update to run before its first picture.
    pendingTicks.store(1);
    // The press that opened this screen must be released first, or it would close the screen at
    // once.
    input::waitRelease(KeyBindings::START);
    input::waitRelease(KeyBindings::LEAVE);

    bool first = true;
    FramePacer pacer;
    for (;;) {
        pacer.waitTick();
        boardClient.pump(true);
        if (keyBindings.held(KeyBindings::START) || keyBindings.held(KeyBindings::LEAVE)) break;
        int ran = 0;
        // Runs every tick the timer has queued, and counts them so the pacer can decide whether a
        // frame is due.
        for (; pendingTicks.load() != 0; ran++) {
            actorPool.update();
            pendingTicks.fetch_sub(1);
        }
        pacer.ticksRan(ran);
        if (!pacer.frameDue()) continue;
        // Only the first frame fades in from the black left by fadeOut. Later frames are presented
        // directly, and the flag is also passed to the pacer.
        const bool fades = first;
        first = false;
        pacer.draw(
            [&] {
                drawFrame();
                stipple(buffer, makecol(0, 0, 0));
                drawHighScoreTable();
                if (fades)
                    fadeIn(buffer, 50);
                else
                    present();
            },
            fades);
    }

    // Waits for the closing key to be let go, so it does not act on the screen that follows.
    input::waitRelease(KeyBindings::START);
    input::waitRelease(KeyBindings::LEAVE);
    world.bubbleVisible = savedVisible;
    state = savedState;
    fadeOut(50);
}
