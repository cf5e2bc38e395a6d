#pragma once

#include <allegro.h>

// Full-screen effects shared by the screens. All bitmaps are 16 bits per pixel.

// Fades the source in from black (a step below 1 counts as 16), then shows
// the source and presents the Game's buffer. Without memory for the fade the
// source is shown at once.
void fadeIn(BITMAP* source, int step);

// Fades the screen to black (a step below 1 counts as 16) and leaves it black,
// even when there is no memory for the fade.
void fadeOut(int step);

// Screen-door darkening: every second pixel of every second row of the
// 800x600 picture takes the colour (a raw 16-bit value).
void stipple(BITMAP* bitmap, int colour);

// Adds the amounts to the red, green and blue of every pixel of the
// rectangle, each clamped to 0..255.
void tintRect(BITMAP* bitmap, int x, int y, int w, int h, int dr, int dg, int db);

// A white flash over the visible screen (a mine going off, a yellow
// starfish); it lasts until the next frame is presented.
void flashScreen();

// Where the fades take their temporary screen-sized bitmaps; tests swap in
// one that fails.
extern BITMAP* (*createFadeBitmap)(int w, int h);
