#pragma once

// How often the screen loops may draw a frame.
namespace platform {

// The fewest ticks between two frames. A desktop draws at most every
// fourth tick, 82.5 frames a second, more than most monitors show; a page
// draws with every refresh of the display that has a tick to show, so
// motion follows the display at 60, 120 or 144 Hz.
int fewestTicksPerFrame();

}  // namespace platform
