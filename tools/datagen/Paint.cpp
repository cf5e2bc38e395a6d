/*
 * Pixel helpers for 16-bit bitmaps whose unpainted pixels hold the mask colour. Shapes are filled
 * by testing each pixel centre in a bounding box and writing through put, which turns an Rgb into
 * a pixel that is never the mask colour. outline and innerRim then read which pixels are mask to
 * edge what was drawn. cell and mirrorCell lay pictures out as equal cells side by side in one
 * strip.
 */
#include "Paint.h"

#include <cmath>

namespace paint {

// Channels are clamped first, so overbright results from scaled or mix cannot wrap.
int pixel(const Rgb& c) {
    const int p = makecol16(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
    // A drawn colour that rounds to magic pink would be a hole: nudge its green.
    return p == MASK_COLOR_16 ? makecol16(255, 4, 255) : p;
}

Rgb colourAt(BITMAP* bmp, int x, int y) {
    const int p = getpixel(bmp, x, y);
    return {getr16(p), getg16(p), getb16(p)};
}

bool isMask(BITMAP* bmp, int x, int y) {
    // Pixels outside the bitmap count as mask, so innerRim also darkens drawn pixels on the bitmap
    // border.
    if (x < 0 || y < 0 || x >= bmp->w || y >= bmp->h) return true;
    return getpixel(bmp, x, y) == bitmap_mask_color(bmp);
}

void clearMask(BITMAP* bmp) { clear_to_color(bmp, bitmap_mask_color(bmp)); }

void put(BITMAP* bmp, int x, int y, const Rgb& c) { putpixel(bmp, x, y, pixel(c)); }

void ball(BITMAP* bmp, float cx, float cy, float rx, float ry, const Rgb& c, float gloss) {
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            // The pixel centre mapped onto the unit disc serves as a sphere normal, and the light
            // points up-left and toward the viewer. At the centre nz = 1, lambert = 0.66 and the
            // brightness is 0.6 + 0.55 * 0.66, about 0.96.
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            const float d = nx * nx + ny * ny;
            if (d > 1.0f) continue;
            const float nz = std::sqrt(1.0f - d);
            const float lambert = nx * lx + ny * ly + nz * lz;
            Rgb out = c.scaled(0.6f + 0.55f * lambert);
            // The power of 24 keeps the white highlight to a small spot where the surface faces
            // the light.
            if (gloss > 0.0f && lambert > 0.0f)
                out = out.mix({255, 255, 255}, gloss * std::pow(lambert, 24.0f));
            put(bmp, x, y, out);
        }
    }
}

namespace {
template <typename Plot>
void eachInEllipse(float cx, float cy, float rx, float ry, Plot plot) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            if (nx * nx + ny * ny <= 1.0f) plot(x, y);
        }
    }
}
}  // namespace

void hole(BITMAP* bmp, float cx, float cy, float rx, float ry) {
    eachInEllipse(cx, cy, rx, ry, [bmp](int x, int y) { putpixel(bmp, x, y, bitmap_mask_color(bmp)); });
}

void ellipse(BITMAP* bmp, float cx, float cy, float rx, float ry, const Rgb& c) {
    const int p = pixel(c);
    eachInEllipse(cx, cy, rx, ry, [bmp, p](int x, int y) { putpixel(bmp, x, y, p); });
}

namespace {
// Even-odd ray test: each edge crossed by a ray running right from the point flips the result. j
// trails i and starts at the last vertex, so the closing edge counts too. The division only
// happens when the edge's ends lie on opposite sides of y, so it never divides by zero.
bool inside(const std::vector<Pt>& pts, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}
}  // namespace

void polygon(BITMAP* bmp, const std::vector<Pt>& pts, const Rgb& top, const Rgb& bottom) {
    float x1 = pts[0].x, x2 = x1, y1 = pts[0].y, y2 = y1;
    for (const Pt& p : pts) {
        x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
    for (int y = static_cast<int>(std::floor(y1)); y <= static_cast<int>(y2); y++) {
        // The gradient runs over the bounding box by row centre: with y from 10 to 30, row 20 gets
        // t = 10.5 / 20 = 0.525.
        const float t = y2 > y1 ? (y + 0.5f - y1) / (y2 - y1) : 0.0f;
        const Rgb c = top.mix(bottom, std::clamp(t, 0.0f, 1.0f));
        for (int x = static_cast<int>(std::floor(x1)); x <= static_cast<int>(x2); x++)
            if (inside(pts, x + 0.5f, y + 0.5f)) put(bmp, x, y, c);
    }
}

void polygon(BITMAP* bmp, const std::vector<Pt>& pts, const Rgb& c) { polygon(bmp, pts, c, c); }

void stroke(BITMAP* bmp, float x1, float y1, float x2, float y2, float r, const Rgb& c) {
    const float dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    for (int y = static_cast<int>(std::min(y1, y2) - r) - 1; y <= static_cast<int>(std::max(y1, y2) + r) + 1; y++) {
        for (int x = static_cast<int>(std::min(x1, x2) - r) - 1; x <= static_cast<int>(std::max(x1, x2) + r) + 1; x++) {
            const float px = x + 0.5f, py = y + 0.5f;
            // t is the pixel centre projected onto the segment and clamped to its ends. The
            // painted shape is therefore every pixel within r of the segment, round at both ends,
            // and a zero-length segment paints a disc.
            float t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = x1 + t * dx - px, ey = y1 + t * dy - py;
            if (ex * ex + ey * ey <= r * r) put(bmp, x, y, c);
        }
    }
}

void strokePath(BITMAP* bmp, const std::vector<Pt>& pts, float r, const Rgb& c) {
    for (size_t i = 1; i < pts.size(); i++) stroke(bmp, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, r, c);
}

void rectGradient(BITMAP* bmp, int x1, int y1, int x2, int y2, const Rgb& top, const Rgb& bottom) {
    for (int y = y1; y <= y2; y++) {
        const Rgb c = top.mix(bottom, y2 > y1 ? static_cast<float>(y - y1) / (y2 - y1) : 0.0f);
        for (int x = x1; x <= x2; x++) put(bmp, x, y, c);
    }
}

void star(BITMAP* bmp, float cx, float cy, float outer, float inner, float turn, const Rgb& c) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; i++) {
        // Ten points alternate between the outer and inner radius every 36 degrees, starting
        // straight up and rotated by turn.
        const float a = turn + static_cast<float>(M_PI) * (i / 5.0f) - static_cast<float>(M_PI) / 2;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // Shade by distance from the centre so the arms look rounded.
    float x1 = cx - outer, x2 = cx + outer, y1 = cy - outer, y2 = cy + outer;
    for (int y = static_cast<int>(y1); y <= static_cast<int>(y2); y++) {
        for (int x = static_cast<int>(x1); x <= static_cast<int>(x2); x++) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!inside(pts, px, py)) continue;
            const float d = std::hypot(px - cx, py - cy) / outer;
            const float side = ((cx - px) + (cy - py)) / outer;  // lit from the upper left
            // The centre pixel gets about 1.15 times the colour, while the top point gets 1.15 -
            // 0.45 + 0.25 = 0.95.
            put(bmp, x, y, c.scaled(1.15f - 0.45f * d + 0.25f * side));
        }
    }
}

void outline(BITMAP* bmp, const Rgb& c) {
    // The drawn map is taken before painting, so new outline pixels don't count as drawn and the
    // ring stays one pixel wide.
    std::vector<char> drawn(bmp->w * bmp->h);
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) drawn[y * bmp->w + x] = !isMask(bmp, x, y);
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < bmp->w && y < bmp->h && drawn[y * bmp->w + x];
    };
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) put(bmp, x, y, c);
}

void innerRim(BITMAP* bmp, float factor) {
    // A drawn pixel is an edge if any of its four neighbours is mask. All edges are found first,
    // then each is darkened by factor from its current colour.
    std::vector<char> edge(bmp->w * bmp->h);
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            edge[y * bmp->w + x] = !isMask(bmp, x, y) && (isMask(bmp, x - 1, y) || isMask(bmp, x + 1, y) ||
                                                          isMask(bmp, x, y - 1) || isMask(bmp, x, y + 1));
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            if (edge[y * bmp->w + x]) put(bmp, x, y, colourAt(bmp, x, y).scaled(factor));
}

void mirrorCell(BITMAP* strip, int from, int to, int cellW, int cellH) {
    // Column x of cell to takes column cellW - 1 - x of cell from.
    for (int y = 0; y < cellH; y++)
        for (int x = 0; x < cellW; x++)
            putpixel(strip, to * cellW + x, y, getpixel(strip, from * cellW + cellW - 1 - x, y));
}

BITMAP* cell(BITMAP* strip, int n, int cellW, int cellH) {
    // The sub-bitmap shares the strip's pixels, so drawing into it draws into the strip, clipped
    // to the cell.
    return create_sub_bitmap(strip, n * cellW, 0, cellW, cellH);
}

void lettering(BITMAP* bmp, const Coverage& text, int x, int y, const Rgb& top, const Rgb& bottom,
               const Rgb& border, int borderWidth) {
    // The box grows by borderWidth on every side. Each pixel takes the strongest coverage within a
    // disc of radius borderWidth, and the search stops once it reaches 255. Pixels under half
    // coverage stay untouched.
    for (int ty = -borderWidth; ty < text.height + borderWidth; ty++) {
        for (int tx = -borderWidth; tx < text.width + borderWidth; tx++) {
            int best = 0;
            for (int oy = -borderWidth; oy <= borderWidth && best < 255; oy++)
                for (int ox = -borderWidth; ox <= borderWidth; ox++)
                    if (ox * ox + oy * oy <= borderWidth * borderWidth) best = std::max(best, text.at(tx + ox, ty + oy));
            if (best < 128) continue;
            // With height 20, row 0 takes top and row 19 takes bottom, and border rows outside
            // that range are clamped to those two colours.
            const float t = text.height > 1 ? static_cast<float>(ty) / (text.height - 1) : 0.0f;
            const Rgb fill = top.mix(bottom, std::clamp(t, 0.0f, 1.0f));
            // The pixel's own coverage mixes from border toward fill, so pixels in the border ring
            // but off the glyph get the pure border colour.
            put(bmp, x + tx, y + ty, border.mix(fill, text.at(tx, ty) / 255.0f));
        }
    }
}

}  // namespace paint
