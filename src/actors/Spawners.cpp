/*
 * Builds each kind of actor in an actorPool record. Most spawners reset the record, set its
 * sprite, size, motion and emitter fields, draw their random choices through randomRange in a
 * fixed order, and put it in play with activate(). spawnFish, spawnBarrel, spawnEdgeProp and
 * spawnTeen write into the slot they are given. spawnStrand, spawnHazard, emitBubble, spawnPowerup
 * and spawnIntroFish look for a slot themselves and give up when none is found.
 */
#include "actors/Spawners.h"

#include "actors/ActorPool.h"
#include "actors/PowerupType.h"
#include "actors/Random.h"
#include "app/Display.h"
#include "app/Game.h"
#include "play/GameState.h"
#include "play/World.h"

namespace {

enum Direction { DIR_LEFT = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_UP = 3 };

// The nine fish looks: sprite, one frame's size and the last frame of their
// swimming animation.
struct FishLook {
    Sprite sprite;
    int width;
    int height;
    int lastFrame;
};
// Indexed by look number, so the roll randomRange(1, 10) picks one of looks 1..9 directly.
constexpr FishLook kFishLooks[10] = {
    {SPR_FISH1, 0, 0, 0},  // unused: looks count from 1
    {SPR_FISH1, 66, 64, 3}, {SPR_FISH2, 64, 47, 2}, {SPR_FISH3, 70, 62, 1},
    {SPR_FISH4, 61, 76, 3}, {SPR_FISH5, 81, 24, 1}, {SPR_FISH6, 70, 40, 1},
    {SPR_FISH7, 64, 24, 1}, {SPR_FISH8, 85, 46, 2}, {SPR_FISH9, 64, 46, 3},
};
constexpr int kIntroLook = 2;
constexpr int kBigLook = 8;  // always drawn at 150 %

BITMAP* sprite(Sprite kind) { return display.spriteHandle[kind]; }

// Kelp tile looks: the root, the middle pieces and the tip, per layout.
int strandVariant(int layout, int i, int count) {
    const int odd = i % 2;
    if (i == count - 1) return layout == STRAND_COLUMN ? 4 + odd : layout == STRAND_ROW_RIGHT ? 15 + odd : 10 + odd;
    if (i == 0) return layout == STRAND_COLUMN ? 0 : layout == STRAND_ROW_RIGHT ? 11 : 16;
    return layout == STRAND_COLUMN ? 1 + odd : 12 + odd;
}

// The opening walls stand in two columns of ten, the floor is eight tiles.
void layWallsAndFloor(float startY) {
    int slot = ActorPool::kFirstGeneralSlot;
    // Twenty-eight tiles fill consecutive slots from kFirstGeneralSlot. k -2000..-1100 is the left
    // wall, -1000..-100 the right wall, and 0..700 the floor's x. j is rebased by 1250 on the
    // right, so both walls run from startY + 375 up to startY - 750.
    for (int k = -2000, j = 0; k <= 700; k += 100, j += 125, slot++) {
        Actor& a = actorPool[slot];
        a.reset();
        if (k <= -100) {
            a.sprite = sprite(SPR_WALL);
            a.scale = 100;
            a.contact = 1;
            a.baseWidth = a.baseHeight = 125;
            a.frame = 0;
            a.hasHitBox = 1;
            a.hitBox[0] = 0;
            a.hitBox[1] = 0;
            a.hitBox[2] = 92;
            a.hitBox[3] = 125;
            // r is 0..99: frame 0 for 0..49, frame 1 for 50..75, frame 2 for 76..99.
            const int r = randomRange(0, 100);
            if (r >= 50 && r <= 75) a.frame = 1;
            if (r >= 76) {
                a.frame = 2;
                a.hitBox[2] = 105;  // this look juts further out
            }
            if (k >= -1000) {
                a.dir = DIR_RIGHT;
                a.x = 675;
                a.y = static_cast<int>(startY + 375 - (j - 1250));
            } else {
                a.dir = DIR_LEFT;
                a.x = 0;
                a.y = static_cast<int>(startY + 375 - j);
            }
        } else {
            a.sprite = sprite(SPR_FLOOR);
            a.frame = 0;
            a.dir = DIR_LEFT;
            a.scale = 100;
            a.baseWidth = 100;
            a.baseHeight = 50;
            a.y = static_cast<int>(startY + 75);
            a.x = k;
        }
        a.motion = 0;
        a.speed = 0;
        a.variant = 0;
        a.activate();
    }
}

}  // namespace

void spawnStrand(int x0, double y0, int layout, int count) {
    for (int i = 0; i < count; i++) {
        const int slot = actorPool.findFree();
        if (slot == ActorPool::kNone) continue;
        Actor& a = actorPool[slot];
        a.reset();
        a.sprite = sprite(SPR_STRAND);
        a.alive = 1;
        a.visible = 1;
        a.contact = 1;
        a.scale = 100;
        a.lastFrame = 1;
        a.animPeriod = 110;
        a.width = a.height = a.baseWidth = a.baseHeight = 32;
        // A column stacks tiles upward from y0; a row steps 32 px right or left from x0 at one
        // height.
        if (layout == STRAND_COLUMN) {
            a.x = x0;
            a.y = static_cast<int>(y0 - 32 * i);
        } else {
            a.x = layout == STRAND_ROW_RIGHT ? x0 + 32 * i : x0 - 32 * i;
            a.y = static_cast<int>(y0);
        }
        a.variant = strandVariant(layout, i, count);
        // The root tile stands still; the rest sway.
        if (i == 0) a.lastFrame = a.animPeriod = 0;
    }
}

void spawnEdgeProp(int slot, int x, int y, int scale, int dir) {
    Actor& a = actorPool[slot];
    a.reset();
    a.sprite = sprite(SPR_EDGE_PROP);
    // With kRandom, a prop at x 300 or more faces right and one further left faces left.
    a.dir = dir != kRandom ? dir : (x >= 300 ? DIR_RIGHT : DIR_LEFT);
    // The rolls come in this order: scale (only if kRandom), then the look 1..8.
    a.scale = scale != kRandom ? scale : randomRange(100, 150);
    a.baseWidth = a.baseHeight = 64;
    a.x = x;
    a.y = y;
    a.variant = randomRange(1, 9);
    a.activate();
}

// A resting barrel emits with chance 5, with bubbles living 400..699 ticks; a sinking one moves
// down and emits with chance 20. altLook only affects a resting barrel.
void spawnBarrel(int slot, int x, int y, int scale, int sinking, int altLook) {
    Actor& a = actorPool[slot];
    a.reset();
    a.contact = 1;
    a.emitChance = 5;
    a.emitMode = DIR_UP;
    a.emitScript = 0;
    a.emitPeriodMin = 4;
    a.emitPeriodMax = 8;
    a.emitLifeMin = 400;
    a.emitLifeMax = 700;
    if (sinking) {
        a.motion = 1;
        a.movePeriod = 8;
        a.speed = 1;
        a.dir = DIR_DOWN;
        a.emitChance = 20;
        a.emitPeriodMin = 2;
        a.emitPeriodMax = 5;
        // Reversed on purpose: the bubbles live 201..300 ticks.
        a.emitLifeMin = 300;
        a.emitLifeMax = 200;
    } else {
        a.motion = a.movePeriod = a.speed = a.dir = 0;
        if (altLook) a.variant = 1;
    }
    a.sprite = sprite(SPR_BARREL);
    a.scale = scale;
    a.baseWidth = 57;
    a.baseHeight = 69;
    if (x == kRandom) {
        // Keeps the barrel on screen: at scale 100 w is 57 and x falls in 20..722.
        const int w = static_cast<int>(scale * 0.01 * 57);
        x = randomRange(20, 780 - w);
    }
    a.x = x;
    // A kRandom y puts the barrel its scaled height above the camera's top: scale 120 gives 82.8
    // px.
    a.y = y != kRandom ? y : static_cast<int>(game.cameraY - scale * 0.01 * 69);
    a.activate();
}

void spawnHazard(int x, int y) {
    // Takes a reusable slot, not a free one, and returns before any roll when there is none.
    const int slot = actorPool.findReusable();
    if (slot == ActorPool::kNone) return;
    Actor& a = actorPool[slot];
    a.reset();
    a.contact = 1;
    a.dir = DIR_LEFT;
    a.scale = 100;
    // Rolls 0..4 give a still mine; 5..9 give a rising, animated jellyfish.
    if (randomRange(0, 10) < 5) {
        a.sprite = sprite(SPR_MINE);
        a.baseWidth = 74;
        a.baseHeight = 77;
    } else {
        a.sprite = sprite(SPR_RISER);
        a.baseWidth = 75;
        a.baseHeight = 89;
        a.lastFrame = 1;
        a.animPeriod = 60;
        a.speed = 1;
        a.movePeriod = 5;
        a.motion = 1;
        a.dir = DIR_UP;
    }
    a.x = x;
    a.y = y;
    a.variant = 1;
    a.activate();
}

// The rolls come in this order: scale and direction if kRandom, speed 0..2 if period is 0, look
// 1..9 if kAnyLook, then x.
void spawnFish(int slot, int dir, int scale, int motion, int period, int look) {
    Actor& a = actorPool[slot];
    a.motion = motion;
    a.movePeriod = period;
    a.scale = scale;
    a.visible = 1;
    a.contact = 1;
    a.dir = dir;
    a.variant = 0;
    if (look != kAnyLook) a.sprite = sprite(kFishLooks[look].sprite);

    if (a.scale == kRandom) a.scale = randomRange(60, 110);
    if (a.dir == kRandom) a.dir = randomRange(0, 10) < 5 ? DIR_RIGHT : DIR_LEFT;
    // Only a fish with period 0 may stand still; any set period swims at speed 1.
    a.speed = a.movePeriod == 0 ? randomRange(0, 3) : 1;
    if (a.speed != 0) {
        a.lastFrame = 2;
        a.animPeriod = a.movePeriod * 8;
    }
    if (look == kAnyLook) {
        look = randomRange(1, 10);
        const FishLook& l = kFishLooks[look];
        a.sprite = sprite(l.sprite);
        a.baseWidth = l.width;
        a.baseHeight = l.height;
        a.lastFrame = l.lastFrame;
    }
    if (a.speed == 0) a.lastFrame = 0;
    if (look == kIntroLook) {
        a.baseWidth = 64;
        a.baseHeight = 47;
        // A still fish stays still: it does not flap its fins either.
        a.lastFrame = a.speed != 0 ? 2 : 0;
    }
    if (look == kBigLook) a.scale = 150;

    // Left-facing fish enter over the right side: look 1 at scale 100 (w 66) gets x 300..733. The
    // others get 0..499.
    const int w = static_cast<int>(a.scale * 0.01 * a.baseWidth);
    a.x = a.dir == DIR_LEFT ? randomRange(300, 800 - w) : randomRange(0, 500);
    if (a.speed != 0 && a.movePeriod < 4) {
        // Fast fish trail bubbles behind them.
        a.emitChance = (5 - a.movePeriod) * 3;
        a.emitMode = a.dir;
        a.emitScript = 0;
        a.emitPeriodMin = period + 2;
        a.emitPeriodMax = period + 7;
        a.emitLifeMin = 200;
        a.emitLifeMax = 400;
    }
    a.activate();
    // y is set last, after activate(): the fish sits its scaled height above the camera, so look 8
    // at 150 % is 69 px up.
    a.y = static_cast<int>(game.cameraY - a.scale * 0.01 * a.baseHeight);
}

void emitBubble(int x, int y, int dir, int periodMin, int periodMax, int script, int lifeMin,
                int lifeMax) {
    // Returns before any roll in low detail, so the number of randomRange calls depends on that
    // setting.
    if (game.lowDetail) return;
    const int slot = actorPool.findFree();
    if (slot == ActorPool::kNone) return;
    Actor& a = actorPool[slot];
    a.reset();
    a.motion = 1;
    a.dir = dir;
    a.sprite = sprite(SPR_BUBBLE);
    a.baseWidth = a.baseHeight = 64;
    a.scale = randomRange(10, 40);
    a.lifeTicks = randomRange(lifeMin, lifeMax);
    a.movePeriod = randomRange(periodMin, periodMax);
    a.speed = 1;
    a.scriptTicks = script;
    a.x = x;
    a.y = y;
    a.activate();
}

void spawnPowerup() {
    const int slot = actorPool.findFree();
    if (slot == ActorPool::kNone) return;
    Actor& a = actorPool[slot];
    a.reset();
    a.motion = 1;
    a.dir = DIR_DOWN;
    a.contact = 2;
    a.sprite = sprite(SPR_POWERUP);
    a.baseWidth = a.baseHeight = 32;
    a.scale = 100;
    a.movePeriod = 8;
    a.speed = 1;
    a.x = randomRange(120, 675);
    a.y = static_cast<int>(game.cameraY - 32);
    a.variant = POWERUP_BLACK;
    // r is 0..25: 0..15 go on to the s roll, 16 gives beer, and 17..25 keep black. Within s,
    // 200..229 also keep black.
    const int r = randomRange(0, 26);
    if (r <= 15) {
        const int s = randomRange(0, 1550);
        if (s > 1450) return;  // no powerup this time: the record stays dead
        if (s < 200)
            a.variant = POWERUP_YELLOW;
        else if (s >= 230 && s < 900)
            a.variant = POWERUP_PINK;
        else if (s >= 900 && s <= 1100)
            a.variant = POWERUP_BLUE;
        else if (s > 1100 && s <= 1250)
            a.variant = POWERUP_LASER;
        else if (s > 1250)
            a.variant = POWERUP_LIFE;
    } else if (r == 16) {
        a.variant = POWERUP_BEER;
    }
    a.activate();
}

// With contact 0 the teen never touches the bubble. Scale rolls 50..99; the look is 0 for r 0..3,
// 1 for 4..7 and 2 for 8..9.
void spawnTeen(int slot) {
    Actor& a = actorPool[slot];
    a.reset();
    a.motion = 1;
    a.dir = DIR_UP;
    a.contact = 0;
    a.sprite = sprite(SPR_TEEN);
    a.baseWidth = a.baseHeight = 125;
    a.scale = randomRange(50, 100);
    a.movePeriod = 5;
    a.speed = 1;
    a.x = randomRange(120, 675);
    a.y = static_cast<int>(game.cameraY - 32);
    const int r = randomRange(0, 10);
    a.variant = r <= 3 ? 0 : r <= 7 ? 1 : 2;
    a.activate();
}

void spawnIntroFish() {
    // The fish is built facing right, then turned left at x 760 level with the bubble. Its x roll
    // is spent and then overwritten, and emitMode keeps the right-facing value.
    const int slot = actorPool.findIntroSlot();
    if (slot != ActorPool::kNone) {
        spawnFish(slot, DIR_RIGHT, 100, 2, 2, kIntroLook);
        Actor& a = actorPool[slot];
        a.x = 760;
        a.motion = 2;
        a.y = static_cast<int>(world.bubbleY - 15);
        a.dir = DIR_LEFT;
        a.scriptTicks = 1;
    }
    // The bubble stays hidden until the fish lets it go.
    world.bubbleVisible = 0.0f;
}

void layOpeningScene() {
    const float startY = world.bubbleY;
    layWallsAndFloor(startY);
    spawnStrand(130, startY + 85, STRAND_COLUMN, 4);
    spawnBarrel(41, 60, static_cast<int>(startY + 30), 100, 0, 0);
    spawnBarrel(42, 90, static_cast<int>(startY + 40), 100, 0, 1);
    spawnStrand(150, startY + 90, STRAND_COLUMN, 8);
    spawnStrand(200, startY + 100, STRAND_COLUMN, 5);
    spawnStrand(600, startY + 80, STRAND_COLUMN, 7);
    spawnStrand(50, startY - 1000, STRAND_ROW_RIGHT, 5);

    struct TeenPlace {
        int x, dy, variant, scale;
    };
    constexpr TeenPlace kTeens[4] = {
        {120, -300, 0, 95}, {500, -100, 2, 100}, {200, -60, 1, 85}, {375, -400, 1, 70}};
    // Teens fill slots 0..3: spawnTeen's rolls are spent, then position, look and scale are
    // overwritten and activate() runs again with them.
    for (int slot = 0; slot < 4; slot++) {
        spawnTeen(slot);
        Actor& a = actorPool[slot];
        a.x = kTeens[slot].x;
        a.y = static_cast<int>(startY + kTeens[slot].dy);
        a.variant = kTeens[slot].variant;
        a.scale = kTeens[slot].scale;
        a.activate();
    }
    game.teensOnScreen = 4;

    if (game.state == STATE_INTRO) spawnIntroFish();
}
