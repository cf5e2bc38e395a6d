// Rock walls, sea floor, kelp tiles, the side columns and the edge props.
#include <cmath>

#include "Art.h"
#include "Noise.h"
#include "Paint.h"

using paint::Pt;

namespace {

const Rgb kInk{20, 24, 48};
const float kPi = 3.14159265f;
// The base kelp green: stalks, leaves and the side columns take lighter and darker shades of it
// with scaled.
const Rgb kKelp{70, 150, 50};

// Rock from x 0 to the ragged edge `edge(y)`, textured, lit at the edge.
template <typename Edge>
void drawRock(BITMAP* c, const Rgb& rock, const Noise& noise, Edge edge) {
    for (int y = 0; y < c->h; y++) {
        const float e = edge(static_cast<float>(y));
        // Each row is filled from x 0 up to the edge rounded to a pixel, inclusive.
        const int last = static_cast<int>(std::lround(e));
        for (int x = 0; x < c->w && x <= last; x++) {
            // Two noise scales blend into the grain, so light runs from about 0.7 to 1.2 before
            // seams and edge light.
            const float grain = noise.at(x, y, 22) * 0.6f + noise.at(x, y, 7) * 0.4f;
            float light = 0.7f + 0.5f * grain;
            // Ledges: dark seams where the grain dips.
            if (std::fabs(noise.at(x, y, 31) - 0.5f) < 0.03f) light *= 0.6f;
            // The face near the edge catches the light.
            if (e - x < 6) light *= 1.0f + (6 - (e - x)) * 0.05f;
            Rgb col = rock;
            // Reading the noise 50 px to the side gives a moss pattern that differs from the grain
            // at the same pixel. Moss only appears within 22 px of the edge.
            if (noise.at(x + 50, y, 14) > 0.68f && e - x < 22) col = {70, 120, 60};  // moss
            paint::put(c, x, y, col.scaled(light));
        }
    }
}

// A kelp stalk between two points with a sway bending its middle.
void stalk(BITMAP* c, Pt a, Pt b, float sway, bool vertical) {
    std::vector<Pt> path;
    // Seventeen points; the bend is sway * sin(pi * t), zero at both ends. The stalk therefore
    // leaves and enters the tile on its axis, and neighbouring tiles join.
    for (int i = 0; i <= 16; i++) {
        const float t = i / 16.0f, bend = sway * std::sin(kPi * t);
        const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        path.push_back(vertical ? Pt{p.x + bend, p.y} : Pt{p.x, p.y + bend});
    }
    // The wide stalk goes down first, then a thinner, lighter line on top as its highlight.
    paint::strokePath(c, path, 2.2f, kKelp);
    paint::strokePath(c, path, 0.8f, kKelp.scaled(1.3f));
}

// A blade leaf from `base` pointing at `angle` (radians, 0 = right).
void leaf(BITMAP* c, Pt base, float angle, float length, float width) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    const Pt tip{base.x + dx * length, base.y + dy * length};
    const Pt mid{base.x + dx * length * 0.45f, base.y + dy * length * 0.45f};
    // A four-point blade: the base, a side point on each side of the 45% mark offset by width
    // along the perpendicular (-dy, dx), then the tip. A dark midrib is stroked over it
    // afterwards.
    paint::polygon(c, {base, {mid.x - dy * width, mid.y + dx * width}, tip, {mid.x + dy * width, mid.y - dx * width}},
                   kKelp.scaled(1.25f), kKelp.scaled(0.85f));
    paint::stroke(c, base.x, base.y, tip.x, tip.y, 0.4f, kKelp.scaled(0.6f));
}

enum class Piece { Root, Middle, Tip };

// Kelp tile, vertical (growing up) or horizontal (growing right).
void drawStrandTile(BITMAP* c, Piece piece, float sway, bool vertical) {
    // Work in "along, across" coordinates: along runs from the root end.
    auto at = [vertical](float along, float across) {
        // Vertical tiles start at along 0 on the bottom row and grow up the centre column, so
        // at(12, 0) is (16, 19). Horizontal tiles grow right along row 16.
        return vertical ? Pt{16 + across, 31 - along} : Pt{along, 16 + across};
    };
    const float dir = vertical ? -kPi / 2 : 0.0f;  // the growing direction
    // Root and middle stalks reach the far edge at along 32, so the next tile continues them.
    const float end = piece == Piece::Tip ? 18.0f : 32.0f;  // a tip ends inside its tile
    stalk(c, at(0, 0), at(end, 0), sway, vertical);
    if (piece == Piece::Root) {
        // Five roots fan from along 3 out to the root edge at across -6 to 6, and a bulb is drawn
        // over their joined ends.
        for (int k = -2; k <= 2; k++) paint::stroke(c, at(3, 0).x, at(3, 0).y, at(0, k * 3.0f).x, at(0, k * 3.0f).y, 1.3f, {110, 100, 50});
        paint::ball(c, at(4, 0).x, at(4, 0).y, 4.5f, 4.5f, {120, 110, 60});
    }
    const float lean = sway * 0.08f;
    leaf(c, at(12, sway * 0.6f), dir - 0.9f + lean, 12, 3);
    if (piece == Piece::Middle) leaf(c, at(24, sway * 0.5f), dir + 0.9f + lean, 11, 3);
    if (piece == Piece::Tip) {
        const Pt top = at(end, sway * 0.3f);
        leaf(c, top, dir + sway * 0.1f, 9, 3.5f);
        paint::ball(c, top.x, top.y, 3.2f, 3.2f, {190, 170, 60}, 0.6f);  // the float bladder
    }
    // The outline runs once, after every part is in place, so the ring goes round the whole plant
    // and not between its parts.
    paint::outline(c, {20, 50, 20});
}

float wallEdge(int look, float y) {
    const float s = std::sin(kPi * y / 124.0f);  // 0 in the first and last rows, so blocks stack
    // Each look is 88 px where s is 0. In the middle rows, look 2 bulges out to about 105, and
    // look 1 pulls in by 6 with a bump of up to 10 px between rows 50 and 75.
    switch (look) {
        case 0: return 88 + 4 * s + 2.5f * std::sin(y * 0.21f) * s;
        case 1: return 88 - 6 * s + (y > 50 && y < 75 ? 10 * std::sin(kPi * (y - 50) / 25) : 0) + 2 * std::sin(y * 0.33f) * s;
        case 2: return 88 + 17 * s + 2 * std::sin(y * 0.17f) * s;
        default: return 88 + 3 * std::sin(y * 0.12f) * s - 5 * std::fabs(std::sin(y * 0.09f)) * s;
    }
}

void drawEdgeProp(BITMAP* c, int look) {
    // Props stand on row 60 of a 64-row cell.
    const float ground = 60;
    switch (look) {
        case 0:  // pebbles
            paint::ball(c, 22, ground - 4, 7, 5, {150, 140, 130});
            paint::ball(c, 36, ground - 5, 9, 6, {120, 115, 110});
            paint::ball(c, 46, ground - 3, 5, 4, {170, 160, 140});
            break;
        case 1: {  // scallop shell
            std::vector<Pt> fan{{32, ground}};
            for (float a = kPi * 1.1f; a <= kPi * 1.9f; a += 0.05f)
                fan.push_back({32 + 26 * std::cos(a), ground - 8 + 30 * std::sin(a)});
            paint::polygon(c, fan, {250, 190, 160}, {220, 110, 90});
            paint::polygon(c, {{24, ground}, {40, ground}, {36, ground - 6}, {28, ground - 6}}, {220, 140, 110});
            paint::outline(c, kInk);
            // The ribs are drawn after the outline, so they get no ring of their own. return is
            // used instead of break because a second outline would add another ring outside the
            // first, which by then counts as drawn.
            for (float a = kPi * 1.15f; a <= kPi * 1.86f; a += 0.1f)
                paint::stroke(c, 32, ground - 2, 32 + 24 * std::cos(a), ground - 8 + 28 * std::sin(a), 0.5f, {190, 90, 80});
            return;
        }
        case 2:  // spiral sea snail shell
            // Fourteen balls wind inward, each 1 px smaller in radius and shading from cream to
            // brown. Later, smaller balls cover earlier ones.
            for (int i = 0; i < 14; i++) {
                const float a = i * 0.55f, r = 16 - i * 1.0f;
                paint::ball(c, 32 + std::cos(a) * (14 - i), ground - 18 + std::sin(a) * (12 - i * 0.8f), r, r * 0.85f,
                            Rgb{240, 220, 180}.mix({200, 120, 70}, i / 14.0f));
            }
            break;
        case 3: {  // red branch coral
            const Rgb coral{230, 70, 60};
            // The branches share joint points such as (32, 36) and (22, 22), so their round caps
            // meet, and a ball rounds off each tip.
            paint::strokePath(c, {{32, ground}, {32, 36}, {22, 22}, {18, 8}}, 3, coral);
            paint::strokePath(c, {{32, 36}, {44, 24}, {46, 10}}, 3, coral);
            paint::strokePath(c, {{22, 22}, {12, 18}}, 2.5f, coral);
            paint::strokePath(c, {{44, 24}, {54, 20}, {56, 12}}, 2.5f, coral);
            paint::strokePath(c, {{32, 44}, {40, 40}}, 2, coral);
            for (const Pt& p : std::vector<Pt>{{18, 8}, {46, 10}, {12, 18}, {56, 12}, {40, 40}})
                paint::ball(c, p.x, p.y, 3.2f, 3.2f, coral.scaled(1.1f));
            break;
        }
        case 4: {  // brain coral
            paint::ball(c, 32, ground - 14, 24, 16, {220, 180, 120});
            paint::outline(c, kInk);
            for (int k = 0; k < 5; k++) {
                std::vector<Pt> groove;
                for (float x = -18; x <= 18; x += 2)
                    groove.push_back({32 + x, ground - 24 + k * 5 + 2 * std::sin(x * 0.5f + k)});
                paint::strokePath(c, groove, 0.5f, {160, 120, 70});
            }
            // return, as for the shell, so a second outline cannot thicken the ring.
            return;
        }
        case 5:  // rock pile
            paint::ball(c, 22, ground - 10, 14, 11, {110, 105, 100});
            paint::ball(c, 43, ground - 9, 13, 10, {130, 120, 110});
            paint::ball(c, 33, ground - 22, 11, 9, {120, 115, 105});
            break;
        case 6: {  // purple anemone
            const Rgb body{150, 60, 160};
            for (int k = 0; k < 9; k++) {
                const float x = 12 + k * 5;
                // The tentacles go first so the body polygon covers their lower ends.
                paint::strokePath(c, {{32 + (x - 32) * 0.5f, 40}, {x, 24}, {x + 3 * std::sin(static_cast<float>(k)), 10}}, 2, {230, 120, 200});
                paint::ball(c, x + 3 * std::sin(static_cast<float>(k)), 10, 2.6f, 2.6f, {255, 190, 230});
            }
            paint::polygon(c, {{20, ground}, {44, ground}, {42, 38}, {22, 38}}, body.scaled(1.1f), body.scaled(0.7f));
            paint::ellipse(c, 32, 38, 11, 3.5f, body.scaled(1.3f));
            break;
        }
        case 7: {  // sea fan
            const Rgb fan{170, 80, 200};
            for (int k = 0; k < 9; k++) {
                const float a = kPi * (1.15f + 0.7f * k / 8);
                paint::strokePath(c, {{32, ground}, {32 + 12 * std::cos(a), ground - 18 + 12 * std::sin(a)},
                                      {32 + 26 * std::cos(a), ground - 16 + 30 * std::sin(a)}},
                                  1.3f, fan);
            }
            // Arcs at r 14, 22, 30 and 38 cross the nine rays, which spread evenly from 1.15 pi to
            // 1.85 pi.
            for (int r = 14; r <= 40; r += 8) {
                std::vector<Pt> arc;
                for (float a = kPi * 1.15f; a <= kPi * 1.86f; a += 0.08f)
                    arc.push_back({32 + r * 0.65f * std::cos(a), ground - 10 + r * 0.9f * std::sin(a)});
                paint::strokePath(c, arc, 0.7f, fan.scaled(0.8f));
            }
            break;
        }
        default: {  // rock with a sea plant
            // The leaves come first so the rock ball hides their bases.
            leaf(c, {36, ground - 16}, -kPi / 2 - 0.5f, 26, 4);
            leaf(c, {38, ground - 16}, -kPi / 2 + 0.2f, 30, 4);
            leaf(c, {40, ground - 14}, -kPi / 2 + 0.8f, 20, 3.5f);
            paint::ball(c, 30, ground - 10, 20, 12, {125, 115, 105});
            break;
        }
    }
    paint::outline(c, kInk);
}

}  // namespace

namespace art {

BITMAP* wallBlock() {
    // Eight 125 px cells: looks 0 to 3, then their mirror images in cells 4 to 7.
    BITMAP* strip = create_bitmap(125 * 8, 125);
    paint::clearMask(strip);
    // One texture for all looks, so blocks of any looks stack without a seam.
    const Noise noise(11, 125, 125);
    for (int look = 0; look < 4; look++) {
        BITMAP* c = paint::cell(strip, look, 125, 125);
        drawRock(c, {120, 108, 96}, noise, [look](float y) { return wallEdge(look, y); });
        // A dark rim along the ragged edge only; top and bottom join the next block.
        for (int y = 0; y < 125; y++) {
            const int e = static_cast<int>(std::lround(wallEdge(look, static_cast<float>(y))));
            // drawRock filled up to this same rounded edge, so the rim replaces the last two rock
            // pixels of each row.
            paint::put(c, e, y, kInk);
            paint::put(c, e - 1, y, Rgb{60, 55, 50});
        }
        destroy_bitmap(c);
        paint::mirrorCell(strip, look, look + 4, 125, 125);
    }
    return strip;
}

BITMAP* floorTile() {
    BITMAP* b = create_bitmap(100, 50);
    paint::clearMask(b);
    const Noise noise(5, 100, 50);
    for (int x = 0; x < 100; x++) {
        // Both waves repeat a whole number of times across 100 px, so the surface height matches
        // at the left and right edges.
        const float top = 7 + 3 * std::sin(2 * kPi * x / 100) + 1.5f * std::sin(4 * kPi * x / 100 + 1);
        for (int y = static_cast<int>(top); y < 50; y++) {
            // depth is 0 at the surface and nears 1 at the bottom row.
            const float depth = (y - top) / (50 - top);
            Rgb sand = Rgb{235, 210, 150}.mix({175, 145, 95}, depth);
            const float grain = noise.at(x, y, 3);
            sand = sand.scaled(0.9f + 0.2f * grain);
            // Ripples in the sand.
            if (std::fabs(std::sin((x + 3 * std::sin(y * 0.3f)) * 2 * kPi / 25)) > 0.97f && depth > 0.1f)
                sand = sand.scaled(0.85f);
            // Pixels within 1.5 px of the surface are drawn 10% brighter, giving the sand a light
            // top edge.
            paint::put(b, x, y, y - top < 1.5f ? sand.scaled(1.1f) : sand);
        }
    }
    paint::ball(b, 30, 28, 4, 3, {150, 140, 130}, 0.4f);
    paint::ball(b, 72, 38, 3, 2, {120, 110, 100}, 0.4f);
    paint::ball(b, 55, 20, 2, 1.5f, {200, 180, 160}, 0.4f);
    return b;
}

BITMAP* strand() {
    BITMAP* strip = create_bitmap(32 * 18, 32);
    paint::clearMask(strip);
    auto tile = [strip](int cellIndex, Piece piece, float sway, bool vertical) {
        BITMAP* c = paint::cell(strip, cellIndex, 32, 32);
        drawStrandTile(c, piece, sway, vertical);
        destroy_bitmap(c);
    };
    // Cells counted from 0 here: a column growing up, then rows.
    tile(0, Piece::Root, 0, true);
    const float sways[3] = {-3.5f, 0.0f, 3.5f};
    // For each pose k: vertical middles go in cells 1-3 and 7-9, vertical tips in 4-6, horizontal
    // middles in 12-14 and horizontal tips in 15-17.
    for (int k = 0; k < 3; k++) {
        tile(1 + k, Piece::Middle, sways[k], true);
        tile(4 + k, Piece::Tip, sways[k], true);
        tile(7 + k, Piece::Middle, sways[k], true);  // spare cells: more column pieces
        tile(12 + k, Piece::Middle, sways[k], false);
        tile(15 + k, Piece::Tip, sways[k], false);
    }
    // Cell 11 is the horizontal root. Cell 10 is filled by mirroring cell 16, the straight
    // horizontal tip, which must already be drawn by this point.
    tile(11, Piece::Root, 0, false);
    // A row growing leftward ends in the mirror image of a rightward tip.
    paint::mirrorCell(strip, 16, 10, 32, 32);
    return strip;
}

BITMAP* sideDecoration() {
    BITMAP* strip = create_bitmap(35 * 6, 125);
    paint::clearMask(strip);
    // Layer 1 is the front column, 3 the far one: further means bluer and darker.
    const Rgb rocks[3] = {{95, 100, 105}, {65, 80, 105}, {45, 60, 95}};
    for (int layer = 0; layer < 3; layer++) {
        BITMAP* c = paint::cell(strip, layer, 35, 125);
        const Noise noise(40 + layer, 0, 125);  // repeats downward only
        // Farther layers sit nearer the strip's left edge: base 25, 23 and 21.
        const float base = 25 - layer * 2.0f;
        // Both sines complete whole cycles in 125 rows (2 and 5), so edge(0) equals edge(125) and
        // the column tiles downward.
        auto edge = [base, layer](float y) {
            return base + 3.5f * std::sin(2 * kPi * y / 125 * 2 + layer) + 2 * std::sin(2 * kPi * y / 125 * 5 + 1);
        };
        // Kelp waving in front of the rock, repeating every 125 rows.
        std::vector<Pt> kelp;
        // The kelp runs 4 px right of the rock edge with three sway cycles per 125 rows. It is
        // stroked after the rock so it stays in front.
        for (int y = 0; y <= 125; y += 2) kelp.push_back({edge(y) + 4 + 2.5f * std::sin(2 * kPi * y / 125 * 3), static_cast<float>(y)});
        drawRock(c, rocks[layer], noise, edge);
        // The kelp darkens with distance: 0.9, 0.7 and 0.5 times the base green.
        paint::strokePath(c, kelp, 1.5f, kKelp.scaled(0.9f - 0.2f * layer));
        // Leaves hang at rows 10, 40, 70 and 100, placed on the kelp line by the same formula.
        for (int y = 10; y < 125; y += 30)
            leaf(c, {edge(y) + 4 + 2.5f * std::sin(2 * kPi * y / 125 * 3), static_cast<float>(y)}, -0.5f, 6, 1.8f);
        destroy_bitmap(c);
        paint::mirrorCell(strip, layer, layer + 3, 35, 125);
    }
    return strip;
}

BITMAP* edgeProps() {
    BITMAP* strip = create_bitmap(64 * 9, 64);
    paint::clearMask(strip);
    // Nine 64 px cells; look 8 falls to the default case in drawEdgeProp.
    for (int look = 0; look < 9; look++) {
        BITMAP* c = paint::cell(strip, look, 64, 64);
        drawEdgeProp(c, look);
        destroy_bitmap(c);
    }
    return strip;
}

}  // namespace art
