#include "platform/ScreenRows.h"

#include "Drivers.h"
#include "Page.h"

namespace platform {
namespace {
bool pageScreen(BITMAP* bmp) {
    return bmp == ::screen && gfx_driver &&
           (gfx_driver->id == GFX_WEB_WINDOW || gfx_driver->id == GFX_WEB_FULLSCREEN);
}
}  // namespace

// The page's screen is plain memory; rows written straight into it go to
// the page with the next wait, as Allegro's own writes do.
bool screenRowsWritable(BITMAP* bmp) { return bmp && (is_memory_bitmap(bmp) || pageScreen(bmp)); }

void screenRowsWritten(BITMAP* bmp, int, int y, int, int h) {
    if (pageScreen(bmp)) web::screenChanged(y, y + h);
}

}  // namespace platform
