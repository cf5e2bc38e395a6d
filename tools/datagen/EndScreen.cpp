// The victory screen: the turning sun, the waves and the island.
#include <cmath>

#include "Art.h"
#include "Paint.h"

using paint::Pt;

namespace {
const Rgb kInk{20, 24, 48};
const float kPi = 3.14159265f;
}  // namespace

namespace art {

BITMAP* sun() {
    // Turned about its middle (100, 100), so everything is centred there.
    BITMAP* b = create_bitmap(200, 200);
    paint::clearMask(b);
    for (int k = 0; k < 12; k++) {
        const float a = k * kPi / 6, len = k % 2 ? 80 : 96, half = 0.16f;
        paint::polygon(b,
                       {{100 + 44 * std::cos(a - half), 100 + 44 * std::sin(a - half)},
                        {100 + len * std::cos(a), 100 + len * std::sin(a)},
                        {100 + 44 * std::cos(a + half), 100 + 44 * std::sin(a + half)}},
                       {255, 200, 40});
    }
    paint::ball(b, 100, 100, 50, 50, {255, 210, 50}, 0.5f);
    paint::outline(b, {200, 110, 20});
    // A happy face: the sun turns, and it smiles all the way round.
    paint::ellipse(b, 83, 88, 5, 7, kInk);
    paint::ellipse(b, 117, 88, 5, 7, kInk);
    std::vector<Pt> smile;
    for (float a = 0.3f; a <= kPi - 0.3f; a += 0.1f) smile.push_back({100 + 24 * std::cos(a), 100 + 18 * std::sin(a)});
    paint::strokePath(b, smile, 2.2f, kInk);
    paint::ellipse(b, 74, 108, 7, 4, {250, 140, 90});
    paint::ellipse(b, 126, 108, 7, 4, {250, 140, 90});
    return b;
}

BITMAP* waves() {
    // Seen from the side; the crest repeats every 50 pixels so rows tile.
    BITMAP* strip = create_bitmap(50 * 2, 125);
    paint::clearMask(strip);
    const Rgb tops[2] = {{90, 180, 230}, {40, 130, 210}};
    const Rgb deeps[2] = {{30, 100, 180}, {15, 60, 140}};
    for (int f = 0; f < 2; f++) {
        BITMAP* c = paint::cell(strip, f, 50, 125);
        for (int x = 0; x < 50; x++) {
            const float u = 2 * kPi * x / 50 + f * 1.3f;
            const float crest = 14 + 7 * std::sin(u) + 2 * std::sin(2 * u);
            for (int y = static_cast<int>(crest); y < 125; y++) {
                const float d = (y - crest) / (125 - crest);
                Rgb col = tops[f].mix(deeps[f], std::min(1.0f, d * 1.6f));
                if (y - crest < 3) col = {240, 250, 255};  // foam on the crest
                else if (y - crest < 6) col = col.mix({240, 250, 255}, 0.4f);
                // Light streaks in the water.
                if (std::fabs(std::sin(u * 1 + y * 0.35f)) > 0.985f && d < 0.6f) col = col.mix({200, 240, 255}, 0.5f);
                paint::put(c, x, y, col);
            }
        }
        destroy_bitmap(c);
    }
    return strip;
}

BITMAP* island() {
    // Drawn between the back and the front waves, so its foot is hidden in
    // the water and the palm and Wobbin stand out against the sky.
    BITMAP* b = create_bitmap(200, 300);
    paint::clearMask(b);
    paint::ball(b, 115, 285, 85, 75, {240, 215, 150}, 0.2f);
    // Trunk: rings of bark bending to the left.
    for (int i = 0; i < 22; i++) {
        const float t = i / 21.0f;
        const float x = 125 - 30 * t * t, y = 232 - 170 * t;
        paint::ball(b, x, y, 7.5f - 2 * t, 6, Rgb{160, 110, 60}.scaled(i % 2 ? 0.85f : 1.0f));
    }
    const Pt top{95, 60};
    const float fronds[6] = {-2.9f, -2.2f, -1.3f, -0.5f, 0.2f, 0.9f};
    for (float a : fronds) {
        std::vector<Pt> frond{top};
        for (int k = 1; k <= 8; k++) {
            const float r = k * 7.0f, droop = k * k * 0.5f;
            frond.push_back({top.x + r * std::cos(a), top.y + r * std::sin(a) + droop});
        }
        for (size_t k = 1; k < frond.size(); k++)
            paint::stroke(b, frond[k - 1].x, frond[k - 1].y, frond[k].x, frond[k].y, 5.5f - k * 0.5f, {60, 160, 60});
    }
    paint::ball(b, 92, 68, 5, 5, {120, 80, 40}, 0.6f);
    paint::ball(b, 101, 70, 5, 5, {110, 70, 35}, 0.6f);
    paint::outline(b, kInk);
    // Wobbin, free at last, bobbing at the waterline with a grin.
    const float bx = 40, by = 236, r = 20;
    for (int y = static_cast<int>(by - r) - 2; y <= static_cast<int>(by + r) + 2; y++) {
        for (int x = static_cast<int>(bx - r) - 2; x <= static_cast<int>(bx + r) + 2; x++) {
            const float d = std::hypot(x + 0.5f - bx, y + 0.5f - by) / r;
            if (d > 1.06f) continue;
            const Rgb c = d > 1.0f ? Rgb{50, 90, 60} : Rgb{150, 220, 160}.mix({250, 255, 250}, std::pow(d, 5.0f) * 0.7f);
            paint::put(b, x, y, c);
        }
    }
    paint::ellipse(b, 34, 231, 2, 3, kInk);
    paint::ellipse(b, 46, 231, 2, 3, kInk);
    std::vector<Pt> grin;
    for (float a = 0.4f; a <= kPi - 0.4f; a += 0.15f) grin.push_back({40 + 8 * std::cos(a), 238 + 5 * std::sin(a)});
    paint::strokePath(b, grin, 0.8f, kInk);
    paint::ellipse(b, 31, 224, 4, 2.5f, {255, 255, 255});
    return b;
}

}  // namespace art
