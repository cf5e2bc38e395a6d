#pragma once

#include <allegro.h>

#include "app/PictureScaler.h"
#include "app/ScreenLayout.h"

// Named sprite handles: index into Display::spriteHandle.
enum Sprite {
    SPR_BUBBLE = 0, SPR_STRAND, SPR_BARREL, SPR_FISH1, SPR_FISH2, SPR_FISH3, SPR_FISH4,
    SPR_WALL, SPR_LOGO, SPR_FLOOR, SPR_CHECKPOINT, SPR_PROMPT, SPR_POWERUP, SPR_FISH5,
    SPR_TEEN, SPR_SIDE_DECOR, SPR_WAVES, SPR_END_FRONT, SPR_AWARDS, SPR_BUBBLE_LASER,
    SPR_EDGE_PROP, SPR_MINE, SPR_FISH6, SPR_RISER, SPR_FISH7, SPR_FISH8, SPR_FISH9,
    SPR_END_TURNING,
    SPRITE_COUNT
};

// The screen: its mode, the picture on it, the second full-screen bitmap and
// the sprite handles.
//
// Everything the game shows goes onto `canvas`, the 800x600 16-bit picture
// as the player sees it; show() puts it on the screen, scaled to the window
// or to the full screen, in the screen's own pixel format.
class Display {
public:
    Display();

    // Frames to add when a sprite is drawn facing the other way (0: one facing).
    int frameOffset[30];
    int width;
    int height;
    int windowed;  // 0 full screen, 1 windowed
    // The window's whole scale as the player chose it; 0 for the largest
    // that fits the desktop.
    int scale;
    // The desktop's size (0x0 when unknown), read once at start-up.
    int desktopW;
    int desktopH;
    BITMAP* spriteHandle[SPRITE_COUNT];
    BITMAP* backdrop;
    BITMAP* canvas;
    // Where the picture lies on the screen in the current mode.
    ScreenLayout::Rect picture;

    // 0: the mode is set; 1: only a fallback could be set; 2: no mode (text
    // mode is active and the message was shown). w, h and depth are the
    // picture's; the screen may be larger and deeper.
    int setMode(int w, int h, int depth, int windowedMode);
    // The library's mode switch, used by setMode; tests put a stand-in here.
    static int (*setGraphicsMode)(int card, int w, int h, int virtualW, int virtualH);
    // Reads the desktop's size and colour depth (before any mode is set).
    void readDesktop();
    // The window's scale as it will be on this desktop.
    int windowScale() const { return ScreenLayout::windowScale(scale, desktopW, desktopH); }

    // Puts the canvas on the screen now.
    void show();
    // Starts putting the canvas on the screen a band of rows at a time, so a
    // loop can run its ticks between the bands of a large picture.
    void showLater();
    // Shows the next band; false once the picture is complete (or when
    // nothing was waiting).
    bool showNextBand();
    bool showing() const { return nextBand >= 0; }
    // Set while a paced loop draws its frame: the frame it presents is shown
    // a band at a time (showLater) instead of at once.
    bool pacedShows = false;

    // Takes the frame offsets and the 28 handles from the loaded data file.
    int loadSprites();
    // Frame n of a sprite that faces both ways, drawn facing the other way:
    // the sprite's frame offset is added when it is one of the first 27
    // handles (any other bitmap has one facing).
    void drawFacingFrame(BITMAP* dest, BITMAP* sprite, int n, int x, int y, int w, int h,
                         int pct) const;

private:
    // Fits the picture to the screen just set; false without memory for it.
    bool layOut();
    // Whether the canvas goes to the screen as it is, without scaling.
    bool plainCopy() const;
    // Scales the canvas's rows first..end-1 of the picture onto the screen.
    void showRows(int first, int end);

    int desktopDepth;
    PictureScaler scaler;
    // The scaled picture in the screen's format, where the screen's rows
    // cannot be written directly.
    BITMAP* scaled;
    int nextBand;    // the first row of the band to show next, -1 when none
};

extern Display display;
