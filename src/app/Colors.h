#pragma once

// The three fixed colours, as 16-bit pixel values for the 5-6-5 display the
// game opens (red in the top five bits). They are set once and never
// recomputed after the graphics mode changes.
constexpr int colorWhite = 0xFFFF;
constexpr int colorRed = 0xF800;
constexpr int colorHighlight = 0xFFE0;
