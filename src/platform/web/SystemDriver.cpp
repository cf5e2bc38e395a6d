#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <emscripten.h>

#include <cstring>

#include "Drivers.h"
#include "Page.h"

// The page is the game's whole system: no console, no desktop beyond the
// browser's window, and the focus is the page's (its tab shown and its
// window active).
namespace {
int init() { return 0; }
void shutDown() {}

void getExecutableName(char* output, int size) {
    if (size > 0) std::strncpy(output, "wobbin", static_cast<std::size_t>(size - 1));
    if (size > 0) output[size - 1] = 0;
}

void setWindowTitle(const char*) {}
void message(const char* text) { wobbin_page_message(text); }

// The game runs on when the page is hidden (its timer, its music); the page
// tells it of the switch, and play pauses.
int setDisplaySwitchMode(int mode) { return mode == SWITCH_BACKGROUND || mode == SWITCH_NONE ? 0 : -1; }

// 16 bits, so the screen is the game's own picture with nothing to convert.
int desktopColorDepth() { return 16; }
// The picture fills the page whatever its size: one window scale fits.
int desktopResolution(int* width, int* height) {
    *width = 800;
    *height = 600;
    return 0;
}

void safeMode(int* driver, GFX_MODE* mode) {
    *driver = GFX_WEB_WINDOW;
    mode->width = 800;
    mode->height = 600;
    mode->bpp = 16;
}

void yieldTimeslice() { web::sleep(0); }
}  // namespace

extern "C" SYSTEM_DRIVER system_web = {
    SYSTEM_WEB,
    empty_string,
    empty_string,
    "Web page",
    init,
    shutDown,
    getExecutableName,
    nullptr,  // find_resource
    setWindowTitle,
    nullptr,  // set_close_button_callback
    message,
    nullptr,  // assert
    nullptr,  // save_console_state
    nullptr,  // restore_console_state
    nullptr,  // create_bitmap
    nullptr,  // created_bitmap
    nullptr,  // create_sub_bitmap
    nullptr,  // created_sub_bitmap
    nullptr,  // destroy_bitmap
    nullptr,  // read_hardware_palette
    nullptr,  // set_palette_range
    nullptr,  // get_vtable
    setDisplaySwitchMode,
    nullptr,  // display_switch_lock
    desktopColorDepth,
    desktopResolution,
    safeMode,
    yieldTimeslice,
    nullptr,  // create_mutex
    nullptr,  // destroy_mutex
    nullptr,  // lock_mutex
    nullptr,  // unlock_mutex
    nullptr,  // gfx_drivers
    nullptr,  // digi_drivers
    nullptr,  // midi_drivers
    nullptr,  // keyboard_drivers
    nullptr,  // mouse_drivers
    nullptr,  // joystick_drivers
    nullptr,  // timer_drivers
};

// The page's focus: its tab hidden, its window left or the game pad
// played with unplugged, and back. Every key held is let go, as X11's
// driver does on a lost focus: the player lets go of them elsewhere.
extern "C" EMSCRIPTEN_KEEPALIVE void wobbin_focus(int in) {
    if (in) {
        _switch_in();
        return;
    }
    for (int k = 0; k < KEY_MAX; k++)
        if (key[k]) _handle_key_release(k);
    _switch_out();
}
