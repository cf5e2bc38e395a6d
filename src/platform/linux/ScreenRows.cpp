#include "platform/ScreenRows.h"

// Allegro's X11 driver keeps the screen's rows in memory (the X image
// itself, or a copy in the screen's format that it converts) and puts a
// region on the window with this; its own blit calls it after writing.
extern "C" void _xwin_update_screen(int x, int y, int w, int h);

namespace platform {
namespace {
bool x11Screen() {
    return gfx_driver && (gfx_driver->id == GFX_XWINDOWS || gfx_driver->id == GFX_XWINDOWS_FULLSCREEN);
}
}  // namespace

bool screenRowsWritable(BITMAP* screen) {
    return screen && (is_memory_bitmap(screen) || (screen == ::screen && x11Screen()));
}

void screenRowsWritten(BITMAP* screen, int x, int y, int w, int h) {
    if (screen == ::screen && !is_memory_bitmap(screen) && x11Screen()) _xwin_update_screen(x, y, w, h);
}

}  // namespace platform
