#pragma once

// The spawn rolls at the end of every world update. They run only once the
// bubble has risen more than a pixel since the last roll; every 9400 pixels
// risen that gate first places the checkpoint banner in slot 8.
void spawnSchedule(float riseSpeed);

// The checkpoint banner, just above the top of the screen; the distance
// count starts again from 0.
void placeCheckpoint();
