/*
 * Draws the instructions page once into the buffer the menu left. It darkens that picture, writes
 * a title, the text lines and a row of powerup icons with their labels, then fades the page in. It
 * waits for a fresh press of START and fades out. Every string gets a black shadow a few pixels
 * right and down before its coloured copy.
 */
#include <allegro.h>

#include "actors/StripFrame.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/Transitions.h"

namespace {
// The paragraphs start with a five-space indent; the empty lines part them.
const char* const kLines[] = {
    "     You are Wobbin, a quick witted fart bubble trying to make it out of the ocean in one",
    "piece by using the arrow keys.  This wont be easy.  Many obstacles lie in your way, and the",
    "higher the difficulty setting, the longer you have to float.  Fish are usually cute little",
    "creatures of the deep, but in Wobbin they are the worst of enemies as well as toxic waste.",
    "",
    "     In order to stay alive you must get powerups.  Some are bad, and some are good.",
    "Health packs give you more life points.  If your life points hit zero, Wobbin is dead.  Pink",
    "starfish make you smaller, which makes you less of a target for blood thirsty fish.",
    "Blue starfish and laser packs enable you kill fish; the more fish you kill the more of a",
    "combo you get, and the higher the combo the higher the points.  Yellow starfish kill all",
    "the fish on the screen and add to combos.  Beer cans dropped by delinquent teens gives",
    "you a horrible buzz, but also some very good points.",
    "",
    "     What is all this point business?  Well, one of the funnest things about Wobbin is",
    "competing with yourself for the highscore.  The only way to get a highscore is to recieve",
    "awards.  Get 10+ perfects (go through a checkpoint without being hit) and get the KING",
    "award.  Get 25+ powerups and get the OPPORTUNITY award.  Get a combo of 30+ and get",
    "MARTIAL ARTS.  Kill 15+ toxic waste barrels and get CAPTAIN PLANET.  Get 2 black",
    "starfish and stay big for a checkpoint's worth and get BIG BOY.",
    "Hint: try to get BIG BOY first.",
};

// The powerup strip's frames 1 to 7, in the order the powerups are numbered.
const char* const kPowerupLabels[] = {
    "life pack", "pink", "black", "blue", "yellow", "laser pack", "beer",
};

// Each powerup icon is drawn at 32 by 32 pixels.
constexpr int kIconSize = 32;
}  // namespace

// One still page over the meshed, darkened menu; it consumes no ticks.
void Game::showInstructions() {
    fadeOut(50);
    // The stipple and a tint of -150 on every channel darken the picture so the white text stands
    // out.
    stipple(buffer, 0);
    tintRect(buffer, 0, 0, 800, 600, -150, -150, -150);

    FONT* title = gameFont(entry::kFontTitle);
    FONT* small = gameFont(entry::kFontSmall);
    textout_centre_ex(buffer, title, "Instructions", 403, 13, 0, -1);
    textout_centre_ex(buffer, title, "Instructions", 400, 10, colorHighlight, -1);
    // The lines are 20 pixels apart from y 110, so the last of the 20 lines sits at y 490, above
    // the icon row at 530.
    int y = 110;
    for (const char* line : kLines) {
        textout_ex(buffer, small, line, 13, y + 2, 0, -1);
        textout_ex(buffer, small, line, 10, y, colorWhite, -1);
        y += 20;
    }
    // k is both the strip frame and the column. Icon k starts at x 110k - 70, and its label is
    // centred 16 pixels further right, on the icon's middle: for k = 1 the icon spans 40 to 72 and
    // the label is centred on 56.
    int k = 1;
    for (const char* label : kPowerupLabels) {
        drawStripFrame(buffer, display.spriteHandle[SPR_POWERUP], k, 110 * k - 70, 530, kIconSize,
                       kIconSize);
        textout_centre_ex(buffer, small, label, 110 * k - 52, 572, 0, -1);
        textout_centre_ex(buffer, small, label, 110 * k - 54, 570, colorWhite, -1);
        k++;
    }

    fadeIn(buffer, 50);
    // Nothing is animated on this page, so no ticks are run while it waits.
    input::waitFreshPress(KeyBindings::START);
    fadeOut(50);
}
