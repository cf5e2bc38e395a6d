// Fish, the swimming teens and the rising jellyfish.
#include <cmath>

#include "Art.h"
#include "Paint.h"

using paint::Pt;

namespace {

// Drawn around every creature by paint::outline and used for eyes, mouths and pupils.
const Rgb kInk{20, 24, 48};  // the outline colour of every creature
const Rgb kWhite{250, 250, 245};
const float kPi = 3.14159265f;

// Eel bodies are built from dots along a wavy spine and take an early return; Plain bodies are a
// shaded ellipse with separate fins.
enum class Body { Plain, Eel };
enum class Pattern { None, Stripes, Spots, Band };

// cellW and cellH are one frame's cell; frames counts the cells of one facing only.
struct FishStyle {
    int cellW, cellH, frames;
    Rgb body, belly, fin, mark;
    Pattern pattern;
    float length;    // body length as a share of the cell width
    float depth;     // body height as a share of the cell height
    float dorsal;    // dorsal fin height as a share of the cell height
    float tail;      // tail spread as a share of the cell height
    bool teeth;
    bool lure;
    Body kind;
};

// The fish faces left, so it swims toward smaller x; `phase` bends the tail
// and flaps the side fin; `pose` is the proud still pose of the intro fish.
void drawFish(BITMAP* c, const FishStyle& s, float phase, bool pose) {
    const float W = s.cellW, H = s.cellH;
    const float swing = std::sin(phase);
    // The spine runs one pixel at a time from x = 5 to W - 4. The wave's height grows with x / W,
    // so the head at the left stays nearly still and the tail swings: for look 5 (H 24) the swing
    // reaches about 3.8 px at the tail.
    if (s.kind == Body::Eel) {
        std::vector<Pt> spine;
        for (float x = 5; x <= W - 4; x += 1.0f)
            spine.push_back({x, H / 2 + std::sin(x * 0.13f - phase) * (H * 0.16f) * (x / W)});
        // A first pass of zero-length strokes lays a fin ridge above the spine, narrowing toward
        // the tail to a quarter of its width, before the body dots cover its lower half.
        for (size_t i = 0; i < spine.size(); i++) {
            const float t = static_cast<float>(i) / spine.size();
            const float r = (H * 0.3f) * (1.0f - 0.75f * t);
            paint::stroke(c, spine[i].x, spine[i].y - r * 0.55f, spine[i].x, spine[i].y - r * 0.55f, r * 0.45f,
                          s.fin);
        }
        for (size_t i = 0; i < spine.size(); i++) {
            const float t = static_cast<float>(i) / spine.size();
            const float r = (H * 0.27f) * (1.0f - 0.7f * t);
            // Three points of every nine take the mark colour, giving bands along the eel.
            paint::ball(c, spine[i].x, spine[i].y, r + 0.5f, r, i % 9 < 3 ? s.mark : s.body);
        }
        // The outline comes before the eye and mouth, so those are not ringed in ink.
        paint::outline(c, kInk);
        const Pt head = spine[4];
        paint::ellipse(c, head.x, head.y - 2, 2.2f, 2.2f, kWhite);
        paint::put(c, static_cast<int>(head.x) - 1, static_cast<int>(head.y) - 2, kInk);
        paint::stroke(c, 3, head.y + 2, head.x + 3, head.y + 2.5f, 0.4f, kInk);
        return;
    }

    // The centre lies left of the middle, leaving the right side of the cell for the tail.
    const float cx = W * 0.44f, cy = H * 0.52f;
    // For look 1 (66 x 64 cell), rx = 66 * 0.74 / 2 = 24.4 and ry = 64 * 0.62 / 2 = 19.8.
    const float rx = W * s.length / 2, ry = H * s.depth / 2;
    // The tail starts inside the body, so the body drawn later covers its root.
    const float tailBase = cx + rx * 0.8f;
    const float spread = H * s.tail;
    // The pose holds the tail at a fixed -0.6 swing instead of following the phase.
    const float wag = (pose ? -0.6f : swing) * H * 0.1f;

    // Fins behind the body: tail, dorsal and belly fins.
    paint::polygon(c,
                   {{tailBase, cy - ry * 0.2f},
                    {W - 2, cy - spread + wag},
                    {W - 6, cy + wag},
                    {W - 2, cy + spread + wag},
                    {tailBase, cy + ry * 0.2f}},
                   s.fin.scaled(1.1f), s.fin.scaled(0.8f));
    const float dorsalH = H * s.dorsal * (pose ? 1.25f : 1.0f);
    paint::polygon(c,
                   {{cx - rx * 0.5f, cy - ry * 0.7f},
                    {cx - rx * 0.05f + swing, cy - ry - dorsalH},
                    {cx + rx * 0.65f, cy - ry * 0.4f}},
                   s.fin.scaled(1.15f), s.fin);
    paint::polygon(c,
                   {{cx - rx * 0.1f, cy + ry * 0.7f},
                    {cx + rx * 0.25f - swing, cy + ry + dorsalH * 0.6f},
                    {cx + rx * 0.6f, cy + ry * 0.5f}},
                   s.fin, s.fin.scaled(0.75f));
    if (s.lure) {
        // The stalk rises from the forehead to y = 4, and its lamp hangs at y = 8, just past the
        // snout.
        paint::strokePath(c, {{cx - rx * 0.5f, cy - ry * 0.8f}, {cx - rx * 0.6f, 4}, {cx - rx - 2, 6}}, 0.8f,
                          s.fin.scaled(0.7f));
        paint::ball(c, cx - rx - 3, 8, 3.5f, 3.5f, {255, 240, 90}, 0.9f);
    }

    // The body, belly lighter, lit from the upper left.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; y++) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; x++) {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            // A blunter head than tail: the left half is fuller.
            const float d = nx * nx * (nx < 0 ? 0.85f : 1.0f) + ny * ny;
            if (d > 1.0f) continue;
            // The mix is 0 (all body colour) at ny 0.05 or above and reaches 1 (all belly) at ny
            // 0.675.
            Rgb base = s.body.mix(s.belly, std::clamp((ny - 0.05f) * 1.6f, 0.0f, 1.0f));
            // u runs from 0 at the snout to 1 at the tail end of the body box.
            const float u = (x - (cx - rx)) / (2 * rx);
            switch (s.pattern) {
                case Pattern::Stripes:
                    // Two stripes, at 38 % and 68 % of the body's length, 14 % and 12 % of it
                    // wide.
                    if (std::fabs(u - 0.38f) < 0.07f || std::fabs(u - 0.68f) < 0.06f) base = s.mark;
                    break;
                case Pattern::Spots:
                    // A spread of spots from a modular pattern in x and y, kept off the lower
                    // belly (ny < 0.6).
                    if (std::fmod(x * 7.0f + y * 13.0f, 23.0f) < 3.0f && ny < 0.6f) base = s.mark;
                    break;
                case Pattern::Band:
                    // A band along the body centred slightly above the middle (ny -0.1), 0.36 of
                    // the half-height wide.
                    if (std::fabs(ny + 0.1f) < 0.18f) base = s.mark;
                    break;
                case Pattern::None:
                    break;
            }
            // nz is the height of a unit sphere over the point. light = 0.62 + 0.5 * (its dot
            // product with (-0.4, -0.55, 0.7)), so the centre gets 0.97 and the upper left is
            // brightest.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - d));
            const float light = 0.62f + 0.5f * (-0.4f * nx - 0.55f * ny + 0.7f * nz);
            paint::put(c, x, y, base.scaled(light));
        }
    }
    paint::outline(c, kInk);

    // Face and side fin, drawn over the outline pass so they keep their lines.
    const float eyeX = cx - rx * 0.55f, eyeY = cy - ry * 0.25f;
    // At least 2.5 px; for look 1 it is 0.26 * min(24.4, 19.8) = 5.2.
    const float eyeR = std::max(2.5f, std::min(rx, ry) * 0.26f);
    // The larger ink disc under the white one leaves a one-pixel ring.
    paint::ellipse(c, eyeX, eyeY, eyeR + 1, eyeR + 1, kInk);
    paint::ellipse(c, eyeX, eyeY, eyeR, eyeR, kWhite);
    // The pupil sits toward the left, the way the fish swims.
    paint::ellipse(c, eyeX - eyeR * 0.35f, eyeY, eyeR * 0.55f, eyeR * 0.6f, kInk);
    paint::put(c, static_cast<int>(eyeX - eyeR * 0.5f), static_cast<int>(eyeY - eyeR * 0.35f), kWhite);
    const float mouthX = cx - rx * 0.98f, mouthY = cy + ry * 0.2f;
    // The pose gets a curved smile; a swimming fish gets a straight mouth line.
    if (pose) {
        paint::strokePath(c, {{mouthX + 1, mouthY - 2}, {mouthX + 5, mouthY + 2}, {mouthX + 10, mouthY}}, 0.7f, kInk);
    } else {
        paint::stroke(c, mouthX, mouthY, mouthX + rx * 0.3f, mouthY + 1, 0.6f, kInk);
    }
    if (s.teeth) {
        // A tooth every 3 px along the mouth line.
        for (float x = mouthX + 2; x < mouthX + rx * 0.3f; x += 3)
            paint::polygon(c, {{x, mouthY}, {x + 2, mouthY}, {x + 1, mouthY + 2.5f}}, kWhite);
    }
    // Gill line.
    paint::strokePath(c, {{cx - rx * 0.3f, cy - ry * 0.45f}, {cx - rx * 0.22f, cy}, {cx - rx * 0.3f, cy + ry * 0.45f}},
                      0.5f, s.body.scaled(0.55f));
    // Side fin: flaps with the swim, raised high in the pose.
    const float finLift = pose ? -ry * 0.9f : swing * ry * 0.25f;
    const std::vector<Pt> side{{cx - rx * 0.15f, cy + ry * 0.1f},
                               {cx + rx * 0.35f, cy + finLift - ry * 0.05f},
                               {cx + rx * 0.3f, cy + finLift + ry * 0.35f}};
    paint::polygon(c, side, s.fin.scaled(1.2f), s.fin.scaled(0.9f));
    // The fin is drawn after the outline pass, so it gets its own ink line.
    paint::strokePath(c, {side[0], side[1], side[2], side[0]}, 0.5f, kInk);
}

FishStyle styleOf(int look) {
    // Any look that is not 1 to 8 gets the clownfish style.
    switch (look) {
        case 1:  // a red piranha
            return {66, 64, 4, {200, 50, 40}, {250, 170, 90}, {150, 40, 50}, {0, 0, 0},
                    Pattern::None, 0.74f, 0.62f, 0.14f, 0.3f, true, false, Body::Plain};
        case 2:  // a friendly blue tang with a yellow tail
            return {64, 47, 3, {40, 110, 230}, {120, 190, 250}, {250, 210, 40}, {20, 30, 90},
                    Pattern::Band, 0.72f, 0.6f, 0.12f, 0.32f, false, false, Body::Plain};
        case 3:  // a round spotted puffer
            return {70, 62, 2, {220, 180, 70}, {250, 240, 200}, {200, 150, 60}, {110, 80, 30},
                    Pattern::Spots, 0.7f, 0.74f, 0.1f, 0.22f, false, false, Body::Plain};
        case 4:  // a tall striped angelfish
            return {61, 76, 4, {230, 230, 200}, {250, 250, 230}, {240, 200, 60}, {40, 40, 50},
                    Pattern::Stripes, 0.66f, 0.52f, 0.22f, 0.24f, false, false, Body::Plain};
        case 5:  // a green moray eel
            return {81, 24, 2, {90, 160, 60}, {190, 220, 110}, {60, 120, 40}, {60, 110, 40},
                    Pattern::None, 0.9f, 0.6f, 0.0f, 0.0f, false, false, Body::Eel};
        case 6:  // a little grey shark
            return {70, 40, 2, {110, 125, 145}, {235, 235, 235}, {95, 110, 130}, {0, 0, 0},
                    Pattern::None, 0.76f, 0.5f, 0.3f, 0.42f, true, false, Body::Plain};
        case 7:  // a slim silver barracuda
            return {64, 24, 2, {170, 185, 200}, {235, 240, 245}, {120, 140, 160}, {90, 100, 120},
                    Pattern::Band, 0.8f, 0.5f, 0.2f, 0.4f, true, false, Body::Plain};
        case 8:  // a deep-sea anglerfish with its lamp
            return {85, 46, 3, {110, 60, 130}, {170, 120, 170}, {80, 40, 100}, {0, 0, 0},
                    Pattern::None, 0.66f, 0.66f, 0.12f, 0.3f, true, true, Body::Plain};
        default:  // 9: an orange clownfish
            return {64, 46, 4, {250, 120, 20}, {255, 170, 70}, {240, 110, 20}, {250, 250, 250},
                    Pattern::Stripes, 0.72f, 0.6f, 0.14f, 0.3f, false, false, Body::Plain};
    }
}

}  // namespace

namespace art {

BITMAP* fish(int look) {
    const FishStyle s = styleOf(look);
    const bool hasPose = look == 2;
    // The strip holds left-facing frames, then their mirrors, then for look 2 one pose cell: 3 + 3
    // + 1 = 7 cells, 448 px wide.
    const int cells = 2 * s.frames + (hasPose ? 1 : 0);
    BITMAP* strip = create_bitmap(s.cellW * cells, s.cellH);
    paint::clearMask(strip);
    for (int f = 0; f < s.frames; f++) {
        BITMAP* c = paint::cell(strip, f, s.cellW, s.cellH);
        // Even frame counts start at full swing so that two frames differ.
        const float start = s.frames % 2 == 0 ? kPi / 2 : 0.0f;
        drawFish(c, s, start + 2 * kPi * f / s.frames, false);
        destroy_bitmap(c);
        // Fills the right-facing cell s.frames + f with the mirror of frame f.
        paint::mirrorCell(strip, f, s.frames + f, s.cellW, s.cellH);
    }
    // The pose cell is drawn once, facing left only.
    if (hasPose) {
        BITMAP* c = paint::cell(strip, cells - 1, s.cellW, s.cellH);
        drawFish(c, s, 0.0f, true);
        destroy_bitmap(c);
    }
    return strip;
}

// Three swimmers, one 125 x 125 cell each, with no mirrored cells.
BITMAP* teen() {
    struct Look {
        Rgb skin, hair, trunks;
        float armUp;  // 1 arms raised, 0 out to the side, -1 down
        float kick;
    };
    const Look looks[3] = {
        {{240, 190, 150}, {230, 200, 80}, {220, 40, 40}, 1.0f, 1.0f},
        {{200, 140, 100}, {60, 40, 30}, {40, 120, 220}, 0.0f, -1.0f},
        {{150, 100, 70}, {20, 20, 20}, {60, 180, 80}, -0.6f, 0.5f},
    };
    BITMAP* strip = create_bitmap(375, 125);
    paint::clearMask(strip);
    for (int i = 0; i < 3; i++) {
        const Look& l = looks[i];
        BITMAP* c = paint::cell(strip, i, 125, 125);
        // Seen from below: arms and legs spread like a star around the body.
        const float armY = 20 - 12 * l.armUp;
        paint::strokePath(c, {{50, 42}, {30, 30 + (armY - 18) * 0.5f}, {10, armY}}, 5.5f, l.skin.scaled(0.9f));
        paint::strokePath(c, {{75, 42}, {95, 30 + (armY - 18) * 0.5f}, {115, armY}}, 5.5f, l.skin.scaled(0.9f));
        paint::ball(c, 9, armY, 6, 6, l.skin);
        paint::ball(c, 116, armY, 6, 6, l.skin);
        // kick moves the knees by 4 px and the feet by 6 px outward (positive) or inward
        // (negative); the foot ellipses follow the same shift.
        paint::strokePath(c, {{55, 82}, {46 - 4 * l.kick, 102}, {40 - 6 * l.kick, 116}}, 7.0f, l.skin.scaled(0.9f));
        paint::strokePath(c, {{70, 82}, {79 + 4 * l.kick, 102}, {85 + 6 * l.kick, 116}}, 7.0f, l.skin.scaled(0.9f));
        paint::ellipse(c, 38 - 6 * l.kick, 119, 7, 4, l.skin.scaled(0.8f));
        paint::ellipse(c, 87 + 6 * l.kick, 119, 7, 4, l.skin.scaled(0.8f));
        // The body, trunks and head come after the limbs, so they cover the limbs' roots.
        paint::ball(c, 62.5f, 58, 18, 26, l.skin);
        paint::polygon(c, {{44, 70}, {81, 70}, {83, 88}, {65, 90}, {62.5f, 84}, {60, 90}, {42, 88}},
                       l.trunks.scaled(1.1f), l.trunks.scaled(0.75f));
        paint::ball(c, 62.5f, 22, 14, 15, l.skin);
        paint::ball(c, 62.5f, 14, 14, 8, l.hair);
        // The face is drawn after the outline, so its small marks are not ringed.
        paint::outline(c, kInk);
        // Face: eyes looking down at the sea, and a grin.
        paint::ellipse(c, 57, 24, 2, 2.5f, kInk);
        paint::ellipse(c, 68, 24, 2, 2.5f, kInk);
        paint::strokePath(c, {{56, 30}, {62.5f, 33}, {69, 30}}, 0.8f, kInk);
        paint::stroke(c, 62.5f, 50, 62.5f, 66, 0.5f, l.skin.scaled(0.7f));
        destroy_bitmap(c);
    }
    return strip;
}

BITMAP* riser() {
    // A jellyfish: pulsing bell and trailing tentacles.
    BITMAP* strip = create_bitmap(75 * 4, 89);
    paint::clearMask(strip);
    const Rgb bell{230, 120, 200}, tentacle{250, 170, 220};
    for (int f = 0; f < 4; f++) {
        BITMAP* c = paint::cell(strip, f, 75, 89);
        // Quarter turns per frame; squash is 1, 1.08, 1 and 0.92.
        const float phase = f * kPi / 2;
        const float squash = 1.0f + 0.08f * std::sin(phase);
        // The tentacles are drawn first, so the bell covers their tops; they start at x 16 to 58.
        for (int t = 0; t < 5; t++) {
            const float x0 = 16 + t * 10.5f;
            std::vector<Pt> path;
            for (float y = 34; y <= 85; y += 3)
                path.push_back({x0 + std::sin(y * 0.12f + phase + t) * 4.0f, y});
            paint::strokePath(c, path, t % 2 ? 1.4f : 2.0f, tentacle.scaled(0.9f + 0.05f * t));
        }
        // The bell narrows as it grows taller: in frame 1, rx = 32 / 1.08 = 29.6 and ry = 30.2.
        const float rx = 32 / squash, ry = 28 * squash;
        for (int y = 2; y <= 40; y++) {
            for (int x = 2; x < 73; x++) {
                // Centred at (37.5, 34), and only rows above the scalloped edge are kept, so
                // mostly the upper half of the ellipse is drawn.
                const float nx = (x + 0.5f - 37.5f) / rx, ny = (y + 0.5f - 34) / ry;
                // The bell's lower edge is scalloped.
                const float edge = 34 + 3 * std::fabs(std::sin((x - 37.5f) * 0.28f));
                if (nx * nx + ny * ny > 1.0f || y > edge) continue;
                const float light = 0.7f + 0.45f * (-0.4f * nx - 0.6f * ny);
                paint::put(c, x, y, bell.scaled(light));
            }
        }
        paint::outline(c, {90, 30, 90});
        // A pale highlight on the upper left, and a darker oval for the inner rim.
        paint::ellipse(c, 27, 16, 6, 4, {255, 225, 245});
        paint::ellipse(c, 37.5f, 28, 10, 3, bell.scaled(0.75f));
        destroy_bitmap(c);
    }
    return strip;
}

}  // namespace art
