#pragma once

// The actor kinds come to life here: each spawner fills a record and puts it
// in play. A parameter of -1 (kRandom) asks for a random choice. Every random
// choice is one randomRange call, made in a fixed order, so a seeded game
// replays exactly.

constexpr int kRandom = -1;
// spawnFish's look when the fish should pick one of the nine itself.
constexpr int kAnyLook = 0;

enum StrandLayout {
    STRAND_COLUMN = 1,     // growing upward from its root
    STRAND_ROW_RIGHT = 2,  // growing rightward from the left wall
    STRAND_ROW_LEFT = 3,   // growing leftward
};

// A chain of kelp tiles, each in a free slot of its own; a tile that finds no
// slot is left out.
void spawnStrand(int x0, double y0, int layout, int count);
// A still decoration on the sea bed or by a wall.
void spawnEdgeProp(int slot, int x, int y, int scale, int dir);
// A toxic waste barrel, resting or sinking; x and y may be kRandom (a random
// column, just above the screen).
void spawnBarrel(int slot, int x, int y, int scale, int sinking, int altLook);
// A mine or a rising jellyfish, in a slot of its own choosing.
void spawnHazard(int x, int y);
// A fish entering just above the screen. look is 1..9 or kAnyLook. The
// caller resets the slot.
void spawnFish(int slot, int dir, int scale, int motion, int period, int look);
// A small rising (or drifting) bubble that lives lifeMin..lifeMax ticks.
void emitBubble(int x, int y, int dir, int periodMin, int periodMax, int script, int lifeMin,
                int lifeMax);
// A powerup sinking from above the screen.
void spawnPowerup();
// A swimming teen just above the screen.
void spawnTeen(int slot);
// The fish that carries the bubble in at the start of a game.
void spawnIntroFish();
// The opening scene of a new game around the bubble's start.
void layOpeningScene();
