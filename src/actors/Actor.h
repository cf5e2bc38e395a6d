#pragma once

#include <allegro.h>

#include "app/Display.h"

// One record of the actor pool: anything in the ocean but the bubble and the
// laser shots. Its kind is the sprite handle it is drawn with.
struct Actor {
    int x = 0;  // left edge; world x is screen x
    int y = 0;  // top edge in world pixels (grows downward)
    int dir = 0;  // 0 left, 1 right, 2 down, 3 up
    int moveTick = 0;
    int movePeriod = 0;  // a motion step when moveTick reaches it (0: every tick)
    int scriptTicks = 0;  // the intro fish's script counter
    int screenY = 0;  // y - cameraY, written by the frame drawing
    int scale = 100;  // percent of the sprite frame
    int frame = 0;
    int animTick = 0;
    int animPeriod = 0;
    int lastFrame = 0;  // 0: not animated
    int width = 0;  // scaled size
    int height = 0;
    int motion = 0;  // 0 still, 1 motion steps, 2 intro fish script
    int contact = 0;  // 0 none, 1 harmful, 2 pickup
    int baseWidth = 0;  // one unscaled frame
    int baseHeight = 0;
    int passed = 0;
    int lifeTicks = 0;  // 0: unlimited
    int alive = 0;
    int visible = 0;
    int variant = 0;
    int emitChance = 0;  // thousandths per tick
    int emitMode = 0;
    int emitScript = 0;
    int emitLifeMin = 0;
    int emitLifeMax = 0;
    int hasHitBox = 0;
    int hitBox[4] = {};  // left, top, right, bottom relative to (x, y)
    int speed = 0;  // pixels per motion step
    int emitPeriodMin = 0;
    int emitPeriodMax = 0;
    BITMAP* sprite = nullptr;  // the kind

    // Clears the record for a new occupant (which also kills it). The
    // position, motion period and screen row of the previous occupant stay.
    void reset();
    // Puts the record in play and derives its size from scale and base size.
    void activate();
    // A checkpoint banner, taken or passed, flies up off the screen at 3
    // pixels a tick.
    void flyAway() {
        dir = 3;
        movePeriod = 0;
        motion = 1;
        speed = 3;
    }
    // Alive, visible and at least partly on the screen whose top is at
    // cameraY (rows down to 799 count): what the frame drawing draws, and
    // what the teens on screen are counted by.
    bool inView(float cameraY) const {
        const int top = static_cast<int>(y - cameraY);
        return visible && alive && -width < x && x < 800 && -height < top && top <= 799;
    }
    // Whether the actor is of the kind drawn with this sprite handle.
    bool is(Sprite kind) const { return sprite == display.spriteHandle[kind]; }
};
