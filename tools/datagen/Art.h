#pragma once

#include <allegro.h>

#include <string>

// Every picture of the data file, drawn by code. Each returns a new 16-bit
// memory bitmap (a strip of equal cells where the game uses frames), magic
// pink where transparent; the caller destroys it. Fish and other sprites with
// two facings hold the left-facing cells first, then their mirror images.
namespace art {

// Creatures.
BITMAP* fish(int look);  // looks 1..9
BITMAP* teen();
BITMAP* riser();

// The player and things to pick up or avoid.
BITMAP* bubble(bool laser);
// The bubble drawn afresh at size x size pixels, for the desktop icon.
BITMAP* bubbleIcon(int size);
BITMAP* powerups();
BITMAP* awardIcons();
BITMAP* barrel();
BITMAP* mine();
BITMAP* checkpointBanner(const std::string& boldFont);
BITMAP* startPrompt(const std::string& boldFont);
BITMAP* logo(const std::string& boldFont);

// The sea bed and the walls.
BITMAP* wallBlock();
BITMAP* floorTile();
BITMAP* strand();
BITMAP* sideDecoration();
BITMAP* edgeProps();

// The victory screen.
BITMAP* sun();
BITMAP* waves();
BITMAP* island();

}  // namespace art
