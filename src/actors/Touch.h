#pragma once

// Whether the bubble touches the actor in a slot: the bubble square is
// sampled on a 10-pixel grid against the actor's contact box (its hit box,
// mirrored for an actor facing right, or its rectangle shrunk a little).
bool overlapsBubble(int slot);

// What touching the actor does: hurt, bounce, kill, collect. Returns false
// when the rest of the actor's update is to be skipped this tick (a wall
// bouncing the bubble during grace).
bool applyTouch(int slot);

// Kills every live enemy on the pool (not bubbles, kelp, walls, banners,
// powerups or teens); the number killed.
int killEnemies();
