#pragma once

#include <allegro.h>

// The title card, drawn straight onto a bitmap (the screen, while the game
// starts): its two lines at once, "press ENTER" once everything is loaded.
void drawTitleCard(BITMAP* dest);
void drawTitleCardPrompt(BITMAP* dest);
