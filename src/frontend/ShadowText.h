#pragma once

#include <allegro.h>

// Text centred on x with the game's usual black drop shadow 5 pixels right
// and 3 down, both with a transparent background.
void shadowTextCentre(BITMAP* dest, FONT* font, const char* text, int x, int y, int colour);
