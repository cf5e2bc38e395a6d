#pragma once

#include <allegro.h>

// Writing the picture straight into the screen bitmap's rows, where the
// library's screen is plain memory, saves copying a large picture a second
// time on every frame.
namespace platform {

// Whether the game may write the rows of this screen bitmap itself.
bool screenRowsWritable(BITMAP* screen);
// Puts the rectangle the game wrote on the display, as the library's own
// drawing does after it writes.
void screenRowsWritten(BITMAP* screen, int x, int y, int w, int h);

}  // namespace platform
