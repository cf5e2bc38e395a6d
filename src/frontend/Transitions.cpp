/*
 * Holds the full-screen effects. Each fade makes temporary 800x600 bitmaps and steps alpha,
 * drawing the picture translucently over black. Before each frame reaches the display canvas, the
 * fade waits for the retrace. stipple and tintRect write 16-bit pixel rows directly. fadeIn ends
 * by presenting the Game's buffer, so a caller's source should be that buffer for the last picture
 * to match the fade.
 */
#include "frontend/Transitions.h"

#include <algorithm>
#include <cstdint>

#include "app/Colors.h"
#include "app/Display.h"
#include "app/Game.h"
#include "frontend/Retrace.h"

namespace {
BITMAP* createMemoryBitmap(int w, int h) { return create_bitmap(w, h); }

constexpr int kPictureW = 800;
constexpr int kPictureH = 600;

int clampChannel(int value) { return std::clamp(value, 0, 255); }

// Puts a picture of the canvas's size on the screen.
void showPicture(BITMAP* picture) {
    blit(picture, display.canvas, 0, 0, 0, 0, kPictureW, kPictureH);
    display.show();
}
}  // namespace

// Defaults to plain create_bitmap, which returns null when memory runs out.
BITMAP* (*createFadeBitmap)(int w, int h) = createMemoryBitmap;

void fadeIn(BITMAP* source, int step) {
    if (BITMAP* frame = createFadeBitmap(kPictureW, kPictureH)) {
        if (step < 1) step = 16;
        // With step 50 the alphas are 0, 50, 100, 150, 200 and 250: six frames. The full-strength
        // picture follows after the loop.
        for (int alpha = 0; alpha < 256; alpha += step) {
            clear_bitmap(frame);
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(frame, source, 0, 0);
            retrace::wait();
            showPicture(frame);
        }
        destroy_bitmap(frame);
    }
    // Shows the source at full strength. present then shows the buffer, with the beer shift when
    // it applies.
    blit(source, display.canvas, 0, 0, 0, 0, kPictureW, kPictureH);
    game.present();
}

void fadeOut(int step) {
    BITMAP* picture = createFadeBitmap(kPictureW, kPictureH);
    // The second bitmap is asked for only when the first exists. Every bitmap that was made is
    // freed below.
    BITMAP* frame = picture ? createFadeBitmap(kPictureW, kPictureH) : nullptr;
    if (frame) {
        blit(display.canvas, picture, 0, 0, 0, 0, kPictureW, kPictureH);
        if (step < 1) step = 16;
        // Starts one step below full. With step 50 the frames are at 205, 155, 105, 55 and 5, then
        // the black clear.
        for (int alpha = 255 - step; alpha > 0; alpha -= step) {
            clear_bitmap(frame);
            set_trans_blender(0, 0, 0, alpha);
            draw_trans_sprite(frame, picture, 0, 0);
            retrace::wait();
            showPicture(frame);
        }
    }
    if (frame) destroy_bitmap(frame);
    if (picture) destroy_bitmap(picture);
    // The screen ends black whether or not a fade could run.
    clear_to_color(display.canvas, makecol(0, 0, 0));
    display.show();
}

void flashScreen() {
    clear_to_color(display.canvas, colorWhite);
    display.show();
}

// Raw row writes, no clipping; a bitmap smaller than the picture is only
// written inside its own bounds.
void stipple(BITMAP* bitmap, int colour) {
    const int w = std::min(bitmap->w, kPictureW);
    const int h = std::min(bitmap->h, kPictureH);
    const auto pixel = static_cast<std::uint16_t>(colour);
    for (int y = 0; y < h; y += 2) {
        auto* row = reinterpret_cast<std::uint16_t*>(bitmap->line[y]);
        // Only pixels with even x in rows with even y are set, a quarter of the picture.
        for (int x = 0; x < w; x += 2) row[x] = pixel;
    }
}

// The rectangle is cut to the bitmap, so a caller's mistake cannot write
// outside it.
void tintRect(BITMAP* bitmap, int x, int y, int w, int h, int dr, int dg, int db) {
    // A negative width or height leaves right at or below left, so the loops do nothing.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, bitmap->w);
    const int bottom = std::min(y + h, bitmap->h);
    for (int py = top; py < bottom; py++) {
        auto* row = reinterpret_cast<std::uint16_t*>(bitmap->line[py]);
        for (int px = left; px < right; px++) {
            const int c = row[px];
            // Each channel is clamped separately: a red of 100 tinted by -150 becomes 0, not a
            // wrapped value.
            row[px] = static_cast<std::uint16_t>(makecol16(clampChannel(getr16(c) + dr),
                                                           clampChannel(getg16(c) + dg),
                                                           clampChannel(getb16(c) + db)));
        }
    }
}
