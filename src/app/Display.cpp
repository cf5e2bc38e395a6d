#include "app/Display.h"

#include "actors/StripFrame.h"
#include "app/GameData.h"

Display display;
int (*Display::setGraphicsMode)(int card, int w, int h, int virtualW, int virtualH) = set_gfx_mode;

Display::Display()
    : frameOffset{}, width(800), height(600), windowed(0), spriteHandle{}, backdrop(nullptr) {}

int Display::setMode(int w, int h, int depth, int windowedMode) {
    set_color_depth(depth);
    // Linux has no DirectX: the autodetected full-screen driver stands in for it.
    int card = windowedMode ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
    if (setGraphicsMode(card, w, h, 0, 0) == 0) return 0;
    if (setGraphicsMode(GFX_SAFE, w, h, w, h) == 0) return 1;
    setGraphicsMode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Unable to set graphic mode\n%s\n", allegro_error);
    return 2;
}

int Display::loadSprites() {
    static const struct { int sprite; int offset; } kOffsets[] = {
        {SPR_FISH1, 4}, {SPR_FISH2, 3}, {SPR_FISH3, 2},  {SPR_FISH4, 4},
        {SPR_WALL, 4},  {SPR_FISH5, 2}, {SPR_SIDE_DECOR, 3}, {SPR_FISH6, 2},
        {SPR_RISER, 4}, {SPR_FISH7, 2}, {SPR_FISH8, 3},  {SPR_FISH9, 4},
    };
    for (int& offset : frameOffset) offset = 0;
    for (const auto& o : kOffsets) frameOffset[o.sprite] = o.offset;
    for (int k = 0; k < SPRITE_COUNT; k++)
        spriteHandle[k] = static_cast<BITMAP*>(gameData[entry::kSpriteEntry[k]].dat);
    return 0;
}

void Display::drawFacingFrame(BITMAP* dest, BITMAP* sprite, int n, int x, int y, int w, int h,
                              int pct) const {
    constexpr int kFacingHandles = 27;
    int offset = 0;
    for (int k = 0; k < kFacingHandles; k++) {
        if (spriteHandle[k] == sprite) {
            offset = frameOffset[k];
            break;
        }
    }
    drawStripFrameScaled(dest, sprite, n + offset, x, y, w, h, pct);
}
