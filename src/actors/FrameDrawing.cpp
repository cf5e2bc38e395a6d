// One picture of the running game: the water, the side columns, the actors,
// the shots, the bubble and the heads-up display.
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actors/ActorPool.h"
#include "actors/PowerupType.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "actors/StripFrame.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "play/Award.h"
#include "play/GameState.h"
#include "play/World.h"

namespace {

BITMAP* sprite(Sprite kind) { return display.spriteHandle[kind]; }

// The water brightens from dark blue deep down to light blue near the
// surface, where it jumps to full brightness.
int waterColour(float cameraY) {
    const float perPixel = 0.0017006802f;  // 1/588
    int b = 110 - static_cast<int>(cameraY * perPixel - 225.0);
    if (b > 235)
        b = 255;
    else if (b < 110)
        b = 110;
    const int t = b / 5 + 10;
    return makecol(t, t, b);
}

void clearWater(Game& g) {
    const int colour = waterColour(g.cameraY);
    if (world.beerTicks == 0) {
        clear_to_color(g.buffer, colour);
        return;
    }
    // Under the buzz most frames leave the old picture under the new one. A
    // picture that stands for several of the game's own frames is cleared
    // when any of them would have been, so the smear lasts as long on a
    // screen that draws fewer frames.
    bool clear = false;
    for (int step = 0; step < g.frameSteps; step++) {
        const int k = pictureRandomRange(5, 10);
        if ((world.beerTicks + FramePacer::kTicksPerFrame * step) % k == 0) clear = true;
    }
    if (clear) clear_to_color(g.buffer, colour + pictureRandomRange(-5, 5));
}

// Three layers of rock columns beside the walls, the far ones slower.
void drawSideColumns(Game& g) {
    BITMAP* strip = sprite(SPR_SIDE_DECOR);
    for (int layer = 3; layer >= 1; layer--) {
        const int leftX = 89 - 8 * (3 - layer);
        const int rightX = 676 + 8 * (3 - layer);
        for (int k = -125; k <= 625; k += 125) {
            const int y = static_cast<int>(g.parallax[layer - 1] / (layer + 1) + k);
            drawStripFrame(g.buffer, strip, layer, leftX, y, 35, 125);
            display.drawFacingFrame(g.buffer, strip, layer, rightX, y, 35, 125, 100);
        }
    }
}

void drawActors(Game& g) {
    for (int i = 0; i < actorPool.activeCount; i++) {
        Actor& a = actorPool[i];
        if (!a.inView(g.cameraY)) continue;
        a.screenY = static_cast<int>(a.y - g.cameraY);
        const int n = a.variant + a.frame + 1;
        if (a.dir == 1)
            display.drawFacingFrame(g.buffer, a.sprite, n, a.x, a.screenY, a.baseWidth,
                                    a.baseHeight, a.scale);
        else
            drawStripFrameScaled(g.buffer, a.sprite, n, a.x, a.screenY, a.baseWidth, a.baseHeight,
                                 a.scale);
        if (g.debugOverlay) {
            if (a.contact != 0)
                rect(g.buffer, a.x, a.screenY, a.x + a.width, a.screenY + a.height, colorWhite);
            textprintf_ex(g.buffer, font, a.x, a.screenY, colorWhite, -1, "%d, %d", i, a.variant);
        }
    }
}

void drawShots(Game& g) {
    for (Shot* shot : shotPool.shot) {
        const Shot& s = *shot;
        const float top = s.y - g.cameraY;
        if (!s.alive || !(0 < top && top < 600)) continue;
        rectfill(g.buffer, s.x, static_cast<int>(s.y - g.cameraY), s.x + 3,
                 static_cast<int>(s.y + 25 - g.cameraY), colorRed);
    }
}

// Text with its black shadow: the shadow first at (sx, sy), then the text.
void shadowed(BITMAP* b, FONT* f, int sx, int sy, int x, int y, int colour, const char* text) {
    textout_ex(b, f, text, sx, sy, 0, -1);
    textout_ex(b, f, text, x, y, colour, -1);
}

void shadowedCentre(BITMAP* b, FONT* f, int sx, int sy, int x, int y, int colour,
                    const char* text) {
    textout_centre_ex(b, f, text, sx, sy, 0, -1);
    textout_centre_ex(b, f, text, x, y, colour, -1);
}

void drawDisplay(Game& g) {
    BITMAP* b = g.buffer;
    FONT* f4 = gameFont(entry::kFontText);
    FONT* f8 = gameFont(entry::kFontTitle);
    char text[32];

    std::snprintf(text, sizeof text, "score: %d", world.score);
    shadowed(b, f4, 10, 568, 5, 565, colorWhite, text);
    shadowed(b, f4, 615, 568, 610, 565, colorWhite, "life x");
    // The life count blinks during grace.
    if (!world.graceTicks || world.blinkPhase % 30 <= 15) {
        std::snprintf(text, sizeof text, "%d", world.life);
        shadowed(b, f8, 715, 532, 710, 530, world.life >= 2 ? colorHighlight : colorRed, text);
    }

    struct Place {
        int x, y;
    };
    constexpr Place kAwardPlaces[5] = {{10, 500}, {45, 500}, {10, 535}, {45, 535}, {28, 465}};
    for (int k = 4; k >= 0; k--)
        if (world.awards[k])
            drawStripFrame(b, sprite(SPR_AWARDS), k + 1, kAwardPlaces[k].x, kAwardPlaces[k].y, 32,
                           32);

    if (world.combo != 0) {
        shadowed(b, f4, 10, 483, 5, 480, colorHighlight, "combo X");
        std::snprintf(text, sizeof text, "%d", world.combo);
        shadowedCentre(b, f8, 80, 503, 75, 500, colorHighlight, text);
    } else if (g.bonusTicks != 0) {
        // The last score change fades after a while; a combo holds it. It
        // counts the game's own frames, so it shows as long on any screen.
        g.bonusTicks = std::max(0, g.bonusTicks - g.frameSteps);
        if (g.bonusAmount > 0)
            std::snprintf(text, sizeof text, "+%d", g.bonusAmount);
        else
            std::snprintf(text, sizeof text, "-%d", std::abs(g.bonusAmount));
        shadowedCentre(b, f4, 104, 533, 100, 530, g.bonusAmount > 0 ? colorHighlight : colorRed,
                       text);
    }

    // How far up the level the bubble is, with the checkpoints passed.
    rect(b, 297, 574, 501, 592, 0);
    rect(b, 298, 575, 500, 591, colorWhite);
    rect(b, 299, 576, 499, 590, 0);
    std::snprintf(text, sizeof text, "%d/%d", world.checkpointsPassed, g.checkpointsTotal);
    shadowedCentre(b, f4, 405, 563, 400, 560, colorWhite, text);
    const int perPixel = g.levelLength / 200 > 0 ? g.levelLength / 200 : 1;
    const int px = static_cast<int>(500.0 - g.cameraY / perPixel);
    rect(b, px, 570, px + 1, 595, colorWhite);
    rect(b, px - 1, 569, px + 2, 596, 0);
}

// The ticks each picture moves the game on, and the pictures a second that makes.
void drawFrameRate(Game& g) {
    if (g.frameTicks == 0)
        textprintf_ex(g.buffer, gameFont(entry::kFontText), 0, 0, colorWhite, -1, "%d", 0);
    else
        textprintf_ex(g.buffer, gameFont(entry::kFontText), 0, 0, colorWhite, -1, "%d | %d",
                      g.frameTicks, 330 / g.frameTicks);
}

void drawPowerHint(Game& g) {
    const char* hint = world.laserTicks ? "hit spacebar!" : world.touchKillTicks ? "get them fishies!" : nullptr;
    if (hint) shadowedCentre(g.buffer, gameFont(entry::kFontText), 403, 533, 400, 530, colorHighlight, hint);
}

// "press ENTER" pulses, and hides for a quarter of every 100 ticks.
void drawStartPrompt(Game& g) {
    if (g.startBlink % 100 >= 75) return;
    const int k = (g.startBlink % 50) / 4;
    stretch_sprite(g.buffer, sprite(SPR_PROMPT), 245 + k, 270 + k, 300 - k, 59 - k);
}

}  // namespace

void Game::drawFrame() {
    clearWater(*this);
    drawSideColumns(*this);
    drawActors(*this);
    drawShots(*this);
    world.drawBubble(buffer);
    if (state == STATE_ATTRACT) return;  // the menu draws over the ocean itself
    drawDisplay(*this);
    if (key[KEY_F]) drawFrameRate(*this);
    drawPowerHint(*this);
    if (state == STATE_READY) drawStartPrompt(*this);
    present();
}

void World::drawBubble(BITMAP* dest) {
    bubbleScreenY = bubbleY - game.cameraY;
    if (deathTicks != 0.0f || bubbleVisible == 0.0f) return;
    if (graceTicks != 0 && blinkPhase <= 20) return;  // blinking during grace
    if (bubbleScreenY < 0 || bubbleScreenY > 799) return;

    if (touchKillTicks != 0) {
        // The blue starfish behind the bubble shrinks as the power runs out.
        const int pct = touchKillTicks / 8 + 20;
        const double half = size * 0.01 * 32;
        const double halo = pct * 0.01 * 16;
        drawStripFrameScaled(dest, sprite(SPR_POWERUP), POWERUP_BLUE + 1,
                             static_cast<int>(bubbleX + half - halo),
                             static_cast<int>(bubbleScreenY + half - halo), 32, 32, pct);
    }
    BITMAP* bubble = sprite(laserTicks ? SPR_BUBBLE_LASER : SPR_BUBBLE);
    const int cell = sprite(SPR_BUBBLE)->h;
    drawStripFrameScaled(dest, bubble, 1, static_cast<int>(bubbleX), static_cast<int>(bubbleScreenY),
                         cell, cell, size);
}
