/*
 * Draws the title card's two definition lines and its grey "press ENTER" prompt straight onto a
 * bitmap. Both use the small font, centred on x 400.
 */
#include "frontend/TitleCard.h"

#include "app/Colors.h"
#include "app/GameData.h"

void drawTitleCard(BITMAP* dest) {
    FONT* small = gameFont(entry::kFontSmall);
    textout_centre_ex(dest, small, "flatulence (noun): a state of excessive gas in the alimentary canal",
                      400, 285, colorWhite, -1);
    textout_centre_ex(dest, small, "Wobbin (noun): a fart bubble", 400, 310, colorWhite, -1);
}

void drawTitleCardPrompt(BITMAP* dest) {
    textout_centre_ex(dest, gameFont(entry::kFontSmall), "press ENTER", 400, 580, makecol(140, 140, 140),
                      -1);
}
