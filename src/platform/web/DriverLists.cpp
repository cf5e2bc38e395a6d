/*
 * Makes the web drivers the only ones Allegro can choose; each list ends with an all-zero entry.
 */
#include <allegro.h>
#include <allegro/internal/aintern.h>

#include "Drivers.h"

// The lists Allegro picks its drivers from. Headless tools and tests still
// start Allegro without any (SYSTEM_NONE).
extern "C" {
// SYSTEM_NONE is marked FALSE, so autodetection skips it and it is used only when asked for by its
// id.
_DRIVER_INFO _system_driver_list[] = {
    {SYSTEM_WEB, &system_web, TRUE},
    {SYSTEM_NONE, &system_none, FALSE},
    {0, nullptr, 0},
};
_DRIVER_INFO _timer_driver_list[] = {{TIMER_WEB, &timer_web, TRUE}, {0, nullptr, 0}};
_DRIVER_INFO _keyboard_driver_list[] = {{KEYBOARD_WEB, &keyboard_web, TRUE}, {0, nullptr, 0}};
// Empty, like the MIDI list: no mouse or MIDI driver can be installed on a page.
_DRIVER_INFO _mouse_driver_list[] = {{0, nullptr, 0}};
_DRIVER_INFO _joystick_driver_list[] = {{JOYSTICK_WEB, &joystick_web, TRUE}, {0, nullptr, 0}};
_DRIVER_INFO _gfx_driver_list[] = {
    {GFX_WEB_WINDOW, &gfx_web_window, TRUE},
    {GFX_WEB_FULLSCREEN, &gfx_web_fullscreen, TRUE},
    {0, nullptr, 0},
};
_DRIVER_INFO _digi_driver_list[] = {{DIGI_WEB, &digi_web, TRUE}, {0, nullptr, 0}};
_DRIVER_INFO _midi_driver_list[] = {{0, nullptr, 0}};
}
