#pragma once

#include <allegro.h>

#include <vector>

#include "Coverage.h"
#include "Rgb.h"

// Drawing helpers shared by all the pictures. All work on 16-bit memory
// bitmaps (or sub-bitmaps, which clip to one cell) cleared to magic pink.
namespace paint {

struct Pt {
    float x, y;
};

int pixel(const Rgb& c);
Rgb colourAt(BITMAP* bmp, int x, int y);
bool isMask(BITMAP* bmp, int x, int y);
void clearMask(BITMAP* bmp);
void put(BITMAP* bmp, int x, int y, const Rgb& c);

// A ball-shaded ellipse lit from the upper left; `gloss` adds a highlight.
void ball(BITMAP* bmp, float cx, float cy, float rx, float ry, const Rgb& c, float gloss = 0.0f);
void ellipse(BITMAP* bmp, float cx, float cy, float rx, float ry, const Rgb& c);
// Cuts a see-through ellipse out of what is drawn.
void hole(BITMAP* bmp, float cx, float cy, float rx, float ry);
// Filled polygon with the shape lit top to bottom from `top` to `bottom`.
void polygon(BITMAP* bmp, const std::vector<Pt>& pts, const Rgb& top, const Rgb& bottom);
void polygon(BITMAP* bmp, const std::vector<Pt>& pts, const Rgb& c);
// A round-capped line of radius r.
void stroke(BITMAP* bmp, float x1, float y1, float x2, float y2, float r, const Rgb& c);
// A round-capped polyline.
void strokePath(BITMAP* bmp, const std::vector<Pt>& pts, float r, const Rgb& c);
void rectGradient(BITMAP* bmp, int x1, int y1, int x2, int y2, const Rgb& top, const Rgb& bottom);
// Five-pointed star, point up, shaded.
void star(BITMAP* bmp, float cx, float cy, float outer, float inner, float turn, const Rgb& c);

// Gives every drawn shape a dark outline: mask pixels touching drawn ones.
void outline(BITMAP* bmp, const Rgb& c);
// Darkens drawn pixels that border the mask, for a rim inside the shape.
void innerRim(BITMAP* bmp, float factor);

// Copies cell `from` of a strip mirrored left-right into cell `to`.
void mirrorCell(BITMAP* strip, int from, int to, int cellW, int cellH);
// A sub-bitmap for cell n (counted from 0); the caller destroys it.
BITMAP* cell(BITMAP* strip, int n, int cellW, int cellH);

// Text coverage painted with a vertical gradient and a thick dark border.
void lettering(BITMAP* bmp, const Coverage& text, int x, int y, const Rgb& top, const Rgb& bottom,
               const Rgb& border, int borderWidth);

}  // namespace paint
