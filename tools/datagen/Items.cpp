// The player's bubble, powerups, award icons, hazards and the text pictures.
#include <cmath>

#include "Art.h"
#include "FontRasterizer.h"
#include "Paint.h"

using paint::Pt;

namespace {

const Rgb kInk{20, 24, 48};
const Rgb kWhite{250, 250, 245};
const Rgb kBubbleTint{150, 220, 160};
const float kPi = 3.14159265f;

// A see-through look without alpha: pale middle, bright rim, a glint.
void drawBubble(BITMAP* c, float cx, float cy, float r, const Rgb& tint) {
    // Its own dark rim rather than an outline pass, so bubbles can be added
    // to a picture that already holds other shapes.
    const float rimOut = (r + 1.2f) / r;
    // The loop box reaches two pixels past the radius so the dark rim, which ends 1.2 pixels
    // outside r, is covered. With r 30 the rim ends at scaled distance 31.2/30 = 1.04.
    for (int y = static_cast<int>(cy - r) - 2; y <= static_cast<int>(cy + r) + 2; y++) {
        for (int x = static_cast<int>(cx - r) - 2; x <= static_cast<int>(cx + r) + 2; x++) {
            // Measured from pixel centres and divided by r, so 1.0 is the bubble edge.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d > rimOut) continue;
            if (d > 1.0f) {
                paint::put(c, x, y, tint.scaled(0.4f));
                continue;
            }
            // The fifth power keeps the middle almost free of white and brightens sharply near the
            // edge: at d 0.5 the mix is about 0.02, at d 0.9 about 0.44.
            const float rim = std::pow(d, 5.0f);
            // Rows above the centre are lighter: shade is 0.88 at the top edge and 0.68 at the
            // bottom.
            const float shade = 0.78f + 0.1f * ((cy - y) / r);
            paint::put(c, x, y, tint.scaled(shade).mix(kWhite, rim * 0.75f));
        }
    }
    // Glints: a curved streak at the upper left, a dot at the lower right.
    for (float a = 3.5f; a < 4.6f; a += 0.02f)
        paint::ellipse(c, cx + std::cos(a) * r * 0.68f, cy + std::sin(a) * r * 0.68f, r * 0.09f, r * 0.09f, kWhite);
    paint::ellipse(c, cx + r * 0.45f, cy + r * 0.5f, r * 0.1f, r * 0.07f, tint.mix(kWhite, 0.8f));
}

void drawLifePack(BITMAP* c) {
    paint::stroke(c, 12, 6, 20, 6, 2.0f, {90, 90, 100});
    paint::polygon(c, {{3, 9}, {29, 9}, {29, 28}, {3, 28}}, {255, 255, 255}, {200, 200, 210});
    // The cross is drawn after the outline pass, so that pass does not touch it.
    paint::outline(c, kInk);
    paint::polygon(c, {{13, 11}, {19, 11}, {19, 16}, {25, 16}, {25, 21}, {19, 21}, {19, 26}, {13, 26}, {13, 21},
                       {7, 21}, {7, 16}, {13, 16}},
                   {240, 40, 40}, {180, 20, 20});
}

void drawStarfish(BITMAP* c, const Rgb& col) {
    paint::star(c, 16, 17, 15, 6.5f, 0.15f, col);
    paint::outline(c, col.scaled(0.3f));
    for (int i = 0; i < 5; i++) {
        // Uses the same 0.15 as the star call, and minus pi/2 starts from the top. The five light
        // dots sit 8 pixels out along the arm directions.
        const float a = 0.15f + kPi * 2 * i / 5 - kPi / 2;
        paint::put(c, static_cast<int>(16 + 8 * std::cos(a)), static_cast<int>(17 + 8 * std::sin(a)), col.mix(kWhite, 0.6f));
    }
    paint::ellipse(c, 13.5f, 15.5f, 1.3f, 1.6f, kInk);
    paint::ellipse(c, 18.5f, 15.5f, 1.3f, 1.6f, kInk);
}

void drawLaserPack(BITMAP* c) {
    paint::polygon(c, {{3, 8}, {29, 8}, {29, 27}, {3, 27}}, {150, 160, 175}, {80, 85, 100});
    paint::outline(c, kInk);
    paint::polygon(c, {{17, 10}, {9, 19}, {15, 19}, {12, 26}, {22, 15}, {16, 15}, {19, 10}}, {255, 240, 80},
                   {240, 160, 20});
    paint::ball(c, 25, 12, 2.5f, 2.5f, {255, 40, 40}, 1.0f);
}

void drawBeerCan(BITMAP* c) {
    for (int x = 9; x <= 23; x++) {
        const float u = (x - 16.0f) / 7.5f;
        // Cylinder shading: u runs from about -0.93 at x 9 to 0.93 at x 23. The square-root term
        // peaks in the middle and the -0.15u term darkens the right side, so light is 1.2 at the
        // centre and about 1.02 at the left edge.
        const float light = 0.7f + 0.5f * std::sqrt(std::max(0.0f, 1 - u * u)) - 0.15f * u;
        for (int y = 5; y <= 28; y++) {
            Rgb col = {210, 160, 40};
            // Metal rims at the top and bottom and a red label in the middle replace the gold
            // body. The white stripe on rows 16 and 17 is checked last, so it wins inside the
            // label.
            if (y < 8 || y > 25) col = {200, 200, 210};
            else if (y >= 12 && y <= 21) col = {200, 40, 30};
            if (y == 16 || y == 17) col = kWhite;
            paint::put(c, x, y, col.scaled(light));
        }
    }
    paint::outline(c, kInk);
    paint::stroke(c, 14, 6, 18, 6, 0.6f, {110, 110, 120});
}

void drawCrown(BITMAP* c) {
    const Rgb gold{250, 200, 40};
    paint::polygon(c, {{3, 26}, {3, 9}, {10, 17}, {16, 5}, {22, 17}, {29, 9}, {29, 26}}, gold.scaled(1.15f),
                   gold.scaled(0.7f));
    paint::outline(c, kInk);
    // A darker band across the base of the crown, drawn after the outline so it stays inside the
    // shape.
    paint::rectGradient(c, 4, 22, 28, 25, gold.scaled(0.8f), gold.scaled(0.6f));
    paint::ball(c, 16, 19, 2.5f, 2.5f, {230, 30, 40}, 1.0f);
    paint::ball(c, 9, 21, 1.8f, 1.8f, {40, 90, 230}, 1.0f);
    paint::ball(c, 23, 21, 1.8f, 1.8f, {40, 200, 90}, 1.0f);
}

void drawGlobe(BITMAP* c) {
    paint::ball(c, 16, 16, 13, 13, {50, 110, 230}, 0.8f);
    const Rgb land{60, 180, 70};
    paint::ellipse(c, 11, 11, 5, 4, land);
    paint::ellipse(c, 13, 16, 3, 5, land);
    paint::ellipse(c, 21, 20, 4, 5, land.scaled(0.85f));
    paint::ellipse(c, 22, 9, 2, 2, land);
    paint::outline(c, kInk);
    // A leaf on top: the planet-saving touch.
    paint::polygon(c, {{22, 3}, {30, 0}, {28, 7}}, {120, 230, 80}, {40, 150, 40});
}

void drawBigBubbles(BITMAP* c) {
    drawBubble(c, 13, 17, 11.5f, {140, 220, 160});
    drawBubble(c, 26, 7, 4.5f, {140, 220, 160});
    drawBubble(c, 27, 22, 3, {140, 220, 160});
}

void drawBelt(BITMAP* c) {
    // A tied black belt: the loop seen from the front, the knot, two tails
    // with the gold rank bars.
    const Rgb black{45, 45, 50};
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            // The belt loop is a ring of the 14.5 by 7.5 ellipse around (16, 11). Keeping d
            // between 0.38 and 1 leaves only the band. The upper half uses the smaller factor, so
            // the lower half comes out lighter.
            const float nx = (x + 0.5f - 16) / 14.5f, ny = (y + 0.5f - 11) / 7.5f;
            const float d = nx * nx + ny * ny;
            if (d <= 1.0f && d >= 0.38f) paint::put(c, x, y, black.scaled(ny < 0 ? 1.1f : 1.6f));
        }
    }
    // The two tails hang from the knot to either side, and the square knot goes over their tops.
    paint::polygon(c, {{13, 16}, {7, 29}, {11, 30}, {16, 18}}, black.scaled(1.7f), black);
    paint::polygon(c, {{19, 16}, {25, 29}, {21, 30}, {16, 18}}, black.scaled(1.7f), black);
    paint::polygon(c, {{12, 13}, {20, 13}, {20, 20}, {12, 20}}, black.scaled(2.0f), black.scaled(1.2f));
    paint::outline(c, {235, 235, 225});
    paint::stroke(c, 8.5f, 25.5f, 11, 26.5f, 0.8f, {240, 200, 40});
    paint::stroke(c, 21, 26.5f, 23.5f, 25.5f, 0.8f, {240, 200, 40});
}

void drawClover(BITMAP* c) {
    const Rgb leaf{60, 190, 70};
    paint::stroke(c, 16, 16, 22, 30, 1.3f, leaf.scaled(0.6f));
    const Pt centres[4] = {{16, 8}, {24, 16}, {16, 24}, {8, 16}};
    for (const Pt& p : centres) {
        // (dx, dy) is the unit direction from the middle to this leaf, and (-dy, dx) is at right
        // angles to it, so the lobes sit 3.2 to either side and 1.5 further out. For the top leaf
        // at (16, 8), dx 0 and dy -1 give lobes at (19.2, 6.5) and (12.8, 6.5).
        const float dx = (p.x - 16) / 8, dy = (p.y - 16) / 8;
        // Each leaf is a heart: two lobes side by side, pointing to the middle.
        paint::ball(c, p.x - dy * 3.2f + dx * 1.5f, p.y + dx * 3.2f + dy * 1.5f, 4.6f, 4.6f, leaf);
        paint::ball(c, p.x + dy * 3.2f + dx * 1.5f, p.y - dx * 3.2f + dy * 1.5f, 4.6f, 4.6f, leaf);
        // A triangle from the middle to a point 6 out on each side fills the point of the heart
        // between the lobes.
        paint::polygon(c, {{16, 16}, {p.x - dy * 6 + dx * 2, p.y + dx * 6 + dy * 2}, {p.x + dy * 6 + dx * 2, p.y - dx * 6 + dy * 2}},
                       leaf.scaled(0.9f));
    }
    paint::outline(c, kInk);
    paint::ball(c, 16, 16, 2, 2, {250, 230, 60}, 1.0f);
}

void drawBarrel(BITMAP* c, bool rusty) {
    const Rgb body = rusty ? Rgb{120, 130, 70} : Rgb{240, 200, 30};
    for (int x = 4; x <= 52; x++) {
        const float u = (x - 28.0f) / 24.5f;
        // The same cylinder shading as the can, over a wider body: u goes from about -0.98 at x 4
        // to 0.98 at x 52.
        const float light = 0.6f + 0.55f * std::sqrt(std::max(0.0f, 1 - u * u)) - 0.2f * u;
        for (int y = 8; y <= 64; y++) {
            Rgb col = body;
            // Two darker hoop bands, rows 20 to 23 and 48 to 51.
            if ((y >= 20 && y <= 23) || (y >= 48 && y <= 51)) col = body.scaled(0.7f);
            // A fixed pattern, so the rust spots land in the same places on every run: pixels
            // where (11x + 7y) mod 29 is below 4 turn brown.
            if (rusty && std::fmod(x * 11.0f + y * 7.0f, 29.0f) < 4.0f) col = {140, 80, 40};
            paint::put(c, x, y, col.scaled(light));
        }
    }
    // The wide ellipse caps the top, a darker inner one makes the opening, and the bottom ellipse
    // rounds the base.
    paint::ellipse(c, 28, 8, 24.5f, 5, body.scaled(0.8f));
    paint::ellipse(c, 28, 8, 20, 3.5f, body.scaled(0.55f));
    paint::ellipse(c, 28, 64, 24.5f, 4, body.scaled(0.6f));
    if (rusty) {
        // Green ooze running down from the lid.
        const Rgb ooze{120, 240, 60};
        paint::ellipse(c, 28, 8, 18, 3.5f, ooze);
        const float drips[3][2] = {{14, 30}, {25, 18}, {38, 24}};
        for (const auto& d : drips) {
            paint::stroke(c, d[0], 9, d[0], d[1], 2.2f, ooze);
            paint::ball(c, d[0], d[1] + 1, 3.2f, 3.6f, ooze, 0.8f);
        }
    }
    paint::outline(c, kInk);
    // The radiation sign.
    const float sx = 28, sy = 36;
    const Rgb sign = rusty ? Rgb{30, 40, 20} : kInk;
    // Only the clean barrel gets the yellow disc; the rusty one shows its sign straight on the
    // body.
    if (!rusty) paint::ellipse(c, sx, sy, 13, 13, {250, 230, 90});
    for (int k = 0; k < 3; k++) {
        // The angles are -30, 90 and 210 degrees; since y grows downward, 90 points down.
        const float a = -kPi / 6 + k * 2 * kPi / 3;  // two blades up, one down
        // Each blade is a wedge: from a point 3.5 out, along an arc of radius 11 spanning 0.5
        // radians either side of a, then back to 3.5 out.
        std::vector<Pt> blade{{sx + 3.5f * std::cos(a - 0.5f), sy + 3.5f * std::sin(a - 0.5f)}};
        for (float t = a - 0.5f; t <= a + 0.5f; t += 0.1f) blade.push_back({sx + 11 * std::cos(t), sy + 11 * std::sin(t)});
        blade.push_back({sx + 3.5f * std::cos(a + 0.5f), sy + 3.5f * std::sin(a + 0.5f)});
        paint::polygon(c, blade, sign);
    }
    paint::ellipse(c, sx, sy, 2.5f, 2.5f, sign);
}

void drawMine(BITMAP* c, bool lit) {
    const float cx = 37, cy = 33;
    const Rgb metal{90, 95, 105};
    // Chain stub below the mine.
    for (int i = 0; i < 3; i++) {
        const float y = 58 + i * 6.5f;
        // Even links are rings seen face on, with a hole punched through; the odd link between
        // them is a bar seen edge on.
        if (i % 2 == 0) {
            paint::ellipse(c, cx, y, 3, 4.5f, metal.scaled(0.8f));
            paint::hole(c, cx, y, 1.3f, 2.6f);
        } else {
            paint::stroke(c, cx, y - 3.5f, cx, y + 3.5f, 1.5f, metal.scaled(0.7f));
        }
    }
    for (int k = 0; k < 8; k++) {
        // Eight spikes offset by 22.5 degrees, so none points straight up, where the separate
        // spike below goes.
        const float a = k * kPi / 4 + kPi / 8;
        paint::stroke(c, cx + 18 * std::cos(a), cy + 18 * std::sin(a), cx + 31 * std::cos(a), cy + 31 * std::sin(a),
                      2.2f, metal.scaled(0.9f));
        paint::ball(c, cx + 31 * std::cos(a), cy + 31 * std::sin(a), 3, 3, metal.scaled(1.2f), 0.5f);
    }
    paint::stroke(c, cx, cy - 18, cx, cy - 30, 2.2f, metal.scaled(0.9f));
    paint::ball(c, cx, cy - 30, 3, 3, metal.scaled(1.2f), 0.5f);
    // The body is drawn after the spikes, so it covers their roots inside radius 22.
    paint::ball(c, cx, cy, 22, 22, metal, 0.9f);
    // Rivet band around the middle.
    paint::ellipse(c, cx, cy + 2, 22, 3, metal.scaled(0.65f));
    for (int k = -3; k <= 3; k++) paint::ball(c, cx + k * 6.0f, cy + 2, 1.2f, 1.2f, metal.scaled(1.3f));
    paint::outline(c, kInk);
    // Only the lamp colour tells the two frames apart.
    paint::ball(c, cx + 8, cy - 10, 3, 3, lit ? Rgb{255, 50, 40} : Rgb{120, 30, 30}, 0.9f);
}

// The largest pixel size at which `text` fits the box.
Coverage fittedText(const std::string& fontPath, const std::string& text, int maxW, int maxH, int startSize) {
    // Steps down one pixel size at a time. The last size tried is 9, and if nothing fits or the
    // font cannot be opened, an empty Coverage comes back.
    for (int size = startSize; size > 8; size--) {
        // A fresh rasterizer for each size, since one is fixed to a single pixel size.
        FontRasterizer raster(fontPath, size);
        if (!raster.ok()) break;
        Coverage cov = raster.text(text);
        if (cov.width <= maxW && cov.height <= maxH) return cov;
    }
    return {};
}

}  // namespace

namespace art {

BITMAP* bubble(bool laser) {
    BITMAP* b = create_bitmap(64, 64);
    paint::clearMask(b);
    if (!laser) {
        drawBubble(b, 32, 32, 30, kBubbleTint);
        return b;
    }
    // The laser power: the bubble glows red and carries a gun pointing up.
    paint::ellipse(b, 32, 35, 28, 28, {250, 60, 50});
    drawBubble(b, 32, 35, 26, {230, 170, 150});
    paint::polygon(b, {{25, 12}, {39, 12}, {39, 21}, {25, 21}}, {170, 175, 190}, {80, 85, 100});
    paint::polygon(b, {{29, 2}, {35, 2}, {35, 13}, {29, 13}}, {150, 155, 170}, {90, 95, 110});
    paint::outline(b, kInk);
    paint::ball(b, 32, 3, 2.5f, 2, {255, 60, 40}, 1.0f);
    paint::ball(b, 32, 17, 2, 2, {255, 60, 40}, 0.8f);
    return b;
}

BITMAP* bubbleIcon(int size) {
    BITMAP* b = create_bitmap(size, size);
    paint::clearMask(b);
    // Keeps the 30/64 proportion of the large bubble: size 32 gives radius 15.
    drawBubble(b, size / 2.0f, size / 2.0f, size * (30.0f / 64.0f), kBubbleTint);
    return b;
}

BITMAP* powerups() {
    // Seven 32-pixel cells side by side. Each cell from paint::cell is destroyed once drawn, and
    // only the strip is returned.
    BITMAP* strip = create_bitmap(32 * 7, 32);
    paint::clearMask(strip);
    const Rgb stars[4] = {{250, 120, 180}, {55, 55, 65}, {60, 120, 250}, {250, 220, 40}};
    for (int i = 0; i < 7; i++) {
        BITMAP* c = paint::cell(strip, i, 32, 32);
        // Cell order: 0 life pack, 1 to 4 starfish in the four colours, 5 laser pack, 6 beer can.
        if (i == 0) drawLifePack(c);
        else if (i <= 4) drawStarfish(c, stars[i - 1]);
        else if (i == 5) drawLaserPack(c);
        else drawBeerCan(c);
        destroy_bitmap(c);
    }
    return strip;
}

BITMAP* awardIcons() {
    BITMAP* strip = create_bitmap(32 * 5, 32);
    paint::clearMask(strip);
    // Drawing functions in cell order.
    void (*draw[5])(BITMAP*) = {drawCrown, drawGlobe, drawBigBubbles, drawBelt, drawClover};
    for (int i = 0; i < 5; i++) {
        BITMAP* c = paint::cell(strip, i, 32, 32);
        draw[i](c);
        destroy_bitmap(c);
    }
    return strip;
}

BITMAP* barrel() {
    BITMAP* strip = create_bitmap(57 * 2, 69);
    paint::clearMask(strip);
    for (int i = 0; i < 2; i++) {
        BITMAP* c = paint::cell(strip, i, 57, 69);
        // Cell 0 is the clean barrel, cell 1 the rusty one.
        drawBarrel(c, i == 1);
        destroy_bitmap(c);
    }
    return strip;
}

BITMAP* mine() {
    BITMAP* strip = create_bitmap(74 * 2, 77);
    paint::clearMask(strip);
    for (int i = 0; i < 2; i++) {
        BITMAP* c = paint::cell(strip, i, 74, 77);
        drawMine(c, i == 1);  // the drawn cell is the second one: its light is on
        destroy_bitmap(c);
    }
    return strip;
}

BITMAP* checkpointBanner(const std::string& boldFont) {
    BITMAP* b = create_bitmap(300, 59);
    paint::clearMask(b);
    const Rgb red{210, 40, 40};
    // Folded ribbon ends behind the banner.
    paint::polygon(b, {{1, 14}, {34, 14}, {34, 57}, {1, 57}, {12, 36}}, red.scaled(0.75f), red.scaled(0.5f));
    paint::polygon(b, {{298, 14}, {266, 14}, {266, 57}, {298, 57}, {287, 36}}, red.scaled(0.75f), red.scaled(0.5f));
    paint::polygon(b, {{20, 2}, {280, 2}, {280, 50}, {20, 50}}, red.scaled(1.15f), red.scaled(0.8f));
    paint::outline(b, kInk);
    paint::stroke(b, 24, 6, 276, 6, 0.5f, red.mix(kWhite, 0.5f));
    // Fitted into 240 by 44 starting from size 40, then centred on (150, 26) inside the banner
    // face.
    const Coverage text = fittedText(boldFont, "CHECKPOINT", 240, 44, 40);
    paint::lettering(b, text, 150 - text.width / 2, 26 - text.height / 2, {255, 250, 170}, {250, 190, 30}, kInk, 2);
    return b;
}

BITMAP* startPrompt(const std::string& boldFont) {
    BITMAP* b = create_bitmap(300, 59);
    paint::clearMask(b);
    // Fitted into 288 by 50 starting from size 44 and centred in the picture.
    const Coverage text = fittedText(boldFont, "press ENTER", 288, 50, 44);
    paint::lettering(b, text, 150 - text.width / 2, 29 - text.height / 2, {255, 255, 255}, {130, 220, 250},
                     {10, 30, 80}, 3);
    return b;
}

BITMAP* logo(const std::string& boldFont) {
    BITMAP* b = create_bitmap(500, 200);
    paint::clearMask(b);
    // Bubbles rising behind and around the title.
    const float bubbles[][3] = {{30, 150, 14}, {60, 110, 8},  {22, 80, 6},   {470, 60, 16}, {440, 25, 8},
                                {480, 140, 9}, {250, 15, 7},  {380, 180, 8}, {120, 185, 6}, {330, 14, 5}};
    for (const auto& bb : bubbles) drawBubble(b, bb[0], bb[1], bb[2], {150, 220, 200});
    const Coverage text = fittedText(boldFont, "Wobbin", 440, 170, 150);
    paint::lettering(b, text, 250 - text.width / 2, 100 - text.height / 2, {190, 250, 255}, {30, 110, 230},
                     {10, 25, 70}, 6);
    // A shine along the top of every letter: the bubbly look.
    const int x0 = 250 - text.width / 2, y0 = 100 - text.height / 2;
    // A pixel turns white when it and the pixel 5 above are solid (over 200), the pixel 9 above is
    // nearly empty (under 60), and the pixels 6 to either side are solid. This marks a band just
    // under each letter's top edge, away from its sides.
    for (int y = 0; y < text.height; y++)
        for (int x = 0; x < text.width; x++)
            if (text.at(x, y) > 200 && text.at(x, y - 5) > 200 && text.at(x, y - 9) < 60 && text.at(x - 6, y) > 200 &&
                text.at(x + 6, y) > 200)
                paint::put(b, x0 + x, y0 + y, kWhite);
    // Drawn after the lettering, so these two overlap it, unlike the list above, which lies
    // behind.
    drawBubble(b, 400, 150, 12, {150, 220, 200});
    drawBubble(b, 95, 40, 10, {150, 220, 200});
    return b;
}

}  // namespace art
