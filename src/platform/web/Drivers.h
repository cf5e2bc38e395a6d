#pragma once

#include <allegro.h>

// Allegro's drivers for a browser page: Allegro's own C code with a system,
// timer, keyboard, joystick, screen and sound driver that talk to the page
// (Page.h).
#define SYSTEM_WEB AL_ID('W', 'E', 'B', 'S')
#define TIMER_WEB AL_ID('W', 'E', 'B', 'T')
#define KEYBOARD_WEB AL_ID('W', 'E', 'B', 'K')
#define GFX_WEB_WINDOW AL_ID('W', 'E', 'B', 'W')
#define GFX_WEB_FULLSCREEN AL_ID('W', 'E', 'B', 'F')
#define DIGI_WEB AL_ID('W', 'E', 'B', 'D')
#define JOYSTICK_WEB AL_ID('W', 'E', 'B', 'J')

extern "C" {
extern SYSTEM_DRIVER system_web;
extern TIMER_DRIVER timer_web;
extern KEYBOARD_DRIVER keyboard_web;
extern GFX_DRIVER gfx_web_window;
extern GFX_DRIVER gfx_web_fullscreen;
extern DIGI_DRIVER digi_web;
extern JOYSTICK_DRIVER joystick_web;
}
