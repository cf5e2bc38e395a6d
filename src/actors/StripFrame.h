#pragma once

#include <allegro.h>

// Sprite strips hold equal cells side by side; frame n (from 1) starts at
// x = (n - 1) * w.

// Frame n of a strip, masked, at its own size.
void drawStripFrame(BITMAP* dest, BITMAP* strip, int n, int x, int y, int w, int h);

// Frame n of a strip, masked, stretched to pct percent of the cell.
void drawStripFrameScaled(BITMAP* dest, BITMAP* strip, int n, int x, int y, int w, int h,
                          int pct);
