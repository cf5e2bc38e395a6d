#include "platform/ScreenRows.h"

namespace platform {

// DirectDraw's screen is a surface to lock, not rows to write: the game
// scales into a memory bitmap and blits it, except onto a memory screen.
bool screenRowsWritable(BITMAP* screen) { return screen && is_memory_bitmap(screen); }

void screenRowsWritten(BITMAP*, int, int, int, int) {}

}  // namespace platform
