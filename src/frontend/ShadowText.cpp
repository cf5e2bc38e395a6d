/*
 * Draws centred text over a black shadow offset right and down.
 */
#include "frontend/ShadowText.h"

void shadowTextCentre(BITMAP* dest, FONT* font, const char* text, int x, int y, int colour) {
    textout_centre_ex(dest, font, text, x + 5, y + 3, 0, -1);
    textout_centre_ex(dest, font, text, x, y, colour, -1);
}
