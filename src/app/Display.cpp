#include "app/Display.h"

#include <algorithm>
#include <vector>

#include "actors/StripFrame.h"
#include "app/GameData.h"
#include "platform/ScreenDriver.h"
#include "platform/ScreenRows.h"

Display display;
int (*Display::setGraphicsMode)(int card, int w, int h, int virtualW, int virtualH) = set_gfx_mode;

Display::Display()
    : frameOffset{}, width(800), height(600), windowed(0), scale(0), desktopW(0), desktopH(0),
      spriteHandle{}, backdrop(nullptr), canvas(nullptr),
      picture{0, 0, ScreenLayout::kPictureW, ScreenLayout::kPictureH}, desktopDepth(0),
      scaled(nullptr) {}

void Display::readDesktop() {
    if (get_desktop_resolution(&desktopW, &desktopH) != 0) desktopW = desktopH = 0;
    desktopDepth = desktop_color_depth();
}

int Display::setMode(int w, int h, int depth, int windowedMode) {
    struct Mode {
        int card, w, h, virtualW, virtualH;
    };
    std::vector<Mode> modes;
    if (windowedMode) {
        const int k = windowScale();
        modes.push_back({GFX_AUTODETECT_WINDOWED, w * k, h * k, 0, 0});
        if (k > 1) modes.push_back({GFX_AUTODETECT_WINDOWED, w, h, 0, 0});
    } else {
        // The desktop's own resolution needs no switch of the monitor's mode.
        const int driver = platform::fullScreenDriver();
        if (desktopW >= w && desktopH >= h && (desktopW != w || desktopH != h))
            modes.push_back({driver, desktopW, desktopH, 0, 0});
        modes.push_back({driver, w, h, 0, 0});
    }
    modes.push_back({GFX_SAFE, w, h, w, h});
    // A full screen no driver gives falls back to the window.
    if (!windowedMode) modes.push_back({GFX_AUTODETECT_WINDOWED, w, h, 0, 0});

    // On a 32-bit desktop the screen is 32-bit too: converting while scaling
    // costs less than the library's conversion of every update.
    const int screenDepth = desktopDepth == 32 ? 32 : depth;
    for (std::size_t i = 0; i < modes.size(); i++) {
        const Mode& m = modes[i];
        set_color_depth(screenDepth);
        const bool set = setGraphicsMode(m.card, m.w, m.h, m.virtualW, m.virtualH) == 0;
        // Every bitmap the game makes keeps the picture's depth.
        set_color_depth(depth);
        if (set && layOut()) return i == 0 ? 0 : 1;
    }
    setGraphicsMode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Unable to set graphic mode\n%s\n", allegro_error);
    return 2;
}

bool Display::layOut() {
    if (scaled) destroy_bitmap(scaled);
    scaled = nullptr;
    picture = ScreenLayout::picture(screen->w, screen->h);
    const int screenDepth = bitmap_color_depth(screen);
    if (screenDepth != 16) {
        // The game's 16-bit pixels keep red in the top five bits, as its
        // fixed colours expect, whatever the screen's own format.
        _rgb_r_shift_16 = 11;
        _rgb_g_shift_16 = 5;
        _rgb_b_shift_16 = 0;
    }
    if (plainCopy()) return true;
    // The scaler writes the screen's rows itself where it may; elsewhere it
    // writes a bitmap of its own that is then copied to the screen.
    if (!platform::screenRowsWritable(screen)) {
        scaled = create_bitmap_ex(screenDepth, picture.w, picture.h);
        if (!scaled) return false;
    }
    scaler.configure(ScreenLayout::kPictureW, ScreenLayout::kPictureH, picture.w, picture.h);
    return true;
}

bool Display::plainCopy() const {
    return picture.w == ScreenLayout::kPictureW && picture.h == ScreenLayout::kPictureH &&
           bitmap_color_depth(screen) == 16;
}

void Display::show() {
    if (!screen || !canvas) return;
    if (plainCopy()) {
        blit(canvas, screen, 0, 0, picture.x, picture.y, picture.w, picture.h);
        return;
    }
    scaler.restart();
    if (!scaled) {
        scaler.scale(canvas, screen, picture.x, picture.y);
        platform::screenRowsWritten(screen, picture.x, picture.y, picture.w, picture.h);
        return;
    }
    scaler.scale(canvas, scaled, 0, 0);
    blit(scaled, screen, 0, 0, picture.x, picture.y, picture.w, picture.h);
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
