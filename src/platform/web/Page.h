#pragma once

#include <cstdint>

// What the game's drivers for a browser page ask of the page (library.js).
// The game runs on the page's one thread: it hands the thread back to the
// page whenever it waits, and the page's events (keys, focus, the display's
// refresh) reach it only then. Every wait therefore goes through here: it
// puts the screen on the page first, and afterwards lets the timer catch up
// with the time slept and takes the keys that came.
namespace web {

// Sleeps at least ms milliseconds.
void sleep(int ms);
// Sleeps until the page's next refresh of the display, at most timeoutMs
// (a hidden page is not refreshed).
void waitForRefresh(int timeoutMs);

// The screen's rows from top to bottom (excluded) changed.
void screenChanged(int top, int bottom);
// Puts the changed rows of the screen on the page.
void present();

// Counts the time since the last look into Allegro's timer, which runs its
// handlers for the ticks due.
void catchUpTimer();
// Starts counting from now.
void restartTimer();

}  // namespace web

// The page's functions (library.js).
extern "C" {
// Sleeps ms milliseconds, or until the display's next refresh when
// untilRefresh is set (ms then bounds the wait).
void wobbin_page_sleep(int ms, int untilRefresh);
// Delivers the keys and focus changes that came while the game slept,
// through wobbin_key and wobbin_focus.
void wobbin_page_take_input(double nowMs);
// Opens the picture of width x height on the page, in the page's window or
// the browser's full screen.
void wobbin_page_open_screen(int width, int height, int fullScreen);
void wobbin_page_close_screen();
// Shows rows top..bottom of the RGBA picture at pixels.
void wobbin_page_show(const std::uint8_t* pixels, int width, int top, int bottom);
// A message for the player, shown on the page as text.
void wobbin_page_message(const char* text);
// Whether the browser has an audio output for pages.
int wobbin_page_has_audio();
// Starts the page's audio output at rate Hz, pulling frames at a time from
// wobbin_mix, once the player first presses a key or touches the page; 0.
int wobbin_page_open_audio(int rate, int frames);
void wobbin_page_close_audio();
// Shows the device's own keyboard for typing a name, or takes it away: on
// a touch screen, a text field that takes the typing and hands it to the
// game as keys.
void wobbin_page_text_entry(int on);
// Keeps every file of the folder, whole, in the browser's storage; 0 or an
// errno value (ENOSPC when the browser's storage for the page is full).
int wobbin_page_keep_folder(const char* folder);
}
