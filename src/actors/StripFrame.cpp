#include "actors/StripFrame.h"

#include <cstdint>

#include "app/VectorClones.h"

namespace {
WOBBIN_VECTOR_CLONES
void maskedRow(const std::uint16_t* __restrict in, std::uint16_t* __restrict out, int n) {
    for (int i = 0; i < n; i++) out[i] = in[i] == MASK_COLOR_16 ? out[i] : in[i];
}

// Allegro's masked_blit for two 16-bit memory bitmaps, clipped the same way
// (to the source and to the destination's clipping rectangle), giving the
// same pixels; a comparison and a select per pixel that the compiler can
// do many at a time.
void maskedCopy(BITMAP* src, BITMAP* dest, int sx, int sy, int dx, int dy, int w, int h) {
    if (bitmap_color_depth(src) != 16 || bitmap_color_depth(dest) != 16 || !is_memory_bitmap(src) ||
        !is_memory_bitmap(dest)) {
        masked_blit(src, dest, sx, sy, dx, dy, w, h);
        return;
    }
    if (sx >= src->w || sy >= src->h || dx >= dest->cr || dy >= dest->cb) return;
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    if (sx + w > src->w) w = src->w - sx;
    if (sy + h > src->h) h = src->h - sy;
    if (dx < dest->cl) w -= dest->cl - dx, sx += dest->cl - dx, dx = dest->cl;
    if (dy < dest->ct) h -= dest->ct - dy, sy += dest->ct - dy, dy = dest->ct;
    if (dx + w > dest->cr) w = dest->cr - dx;
    if (dy + h > dest->cb) h = dest->cb - dy;
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; row++)
        maskedRow(reinterpret_cast<const std::uint16_t*>(src->line[sy + row]) + sx,
                  reinterpret_cast<std::uint16_t*>(dest->line[dy + row]) + dx, w);
}
}  // namespace

void drawStripFrame(BITMAP* dest, BITMAP* strip, int n, int x, int y, int w, int h) {
    maskedCopy(strip, dest, (n - 1) * w, 0, x, y, w, h);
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
        maskedCopy(strip, dest, sx, 0, x, y, w, h);
    else
        masked_stretch_blit(strip, dest, sx, 0, w, h, x, y, dw, dh);
}
