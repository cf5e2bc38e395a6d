#include "actors/StripFrame.h"

void drawStripFrame(BITMAP* dest, BITMAP* strip, int n, int x, int y, int w, int h) {
    masked_blit(strip, dest, (n - 1) * w, 0, x, y, w, h);
}

void drawStripFrameScaled(BITMAP* dest, BITMAP* strip, int n, int x, int y, int w, int h,
                          int pct) {
    const int dw = static_cast<int>(w * pct * 0.01);
    const int dh = static_cast<int>(h * pct * 0.01);
    const int sx = (n - 1) * w;
    // Unlike blit, the stretching copy reads its source unclipped: a cell
    // outside the strip is not drawn rather than read past the bitmap.
    if (dw <= 0 || dh <= 0 || sx < 0 || sx + w > strip->w || h > strip->h) return;
    // At its own size the plain masked copy gives the same pixels, several
    // times faster than the stretching one: most cells are drawn so.
    if (dw == w && dh == h)
        masked_blit(strip, dest, sx, 0, x, y, w, h);
    else
        masked_stretch_blit(strip, dest, sx, 0, w, h, x, y, dw, dh);
}
