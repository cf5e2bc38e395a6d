#pragma once

#include <allegro.h>

// Named sprite handles: index into Display::spriteHandle.
enum Sprite {
    SPR_BUBBLE = 0, SPR_STRAND, SPR_BARREL, SPR_FISH1, SPR_FISH2, SPR_FISH3, SPR_FISH4,
    SPR_WALL, SPR_LOGO, SPR_FLOOR, SPR_CHECKPOINT, SPR_PROMPT, SPR_POWERUP, SPR_FISH5,
    SPR_TEEN, SPR_SIDE_DECOR, SPR_WAVES, SPR_END_FRONT, SPR_AWARDS, SPR_BUBBLE_LASER,
    SPR_EDGE_PROP, SPR_MINE, SPR_FISH6, SPR_RISER, SPR_FISH7, SPR_FISH8, SPR_FISH9,
    SPR_END_TURNING,
    SPRITE_COUNT
};

// The screen: its mode, the second full-screen bitmap and the sprite handles.
class Display {
public:
    Display();

    // Frames to add when a sprite is drawn facing the other way (0: one facing).
    int frameOffset[30];
    int width;
    int height;
    int windowed;  // 0 full screen, 1 windowed
    BITMAP* spriteHandle[SPRITE_COUNT];
    BITMAP* backdrop;

    // 0: the mode is set; 1: only the safe fallback could be set;
    // 2: no mode (text mode is active and the message was shown).
    int setMode(int w, int h, int depth, int windowedMode);
    // The library's mode switch, used by setMode; tests put a stand-in here.
    static int (*setGraphicsMode)(int card, int w, int h, int virtualW, int virtualH);
    // Takes the frame offsets and the 28 handles from the loaded data file.
    int loadSprites();
    // Frame n of a sprite that faces both ways, drawn facing the other way:
    // the sprite's frame offset is added when it is one of the first 27
    // handles (any other bitmap has one facing).
    void drawFacingFrame(BITMAP* dest, BITMAP* sprite, int n, int x, int y, int w, int h,
                         int pct) const;
};

extern Display display;
