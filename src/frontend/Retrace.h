#pragma once

#include <functional>

// The wait for the vertical retrace between the frames of a fade.
namespace retrace {

// Waits for the retrace when a display driver is up; Allegro's vsync would
// crash without one, so headless runs only notify the observer.
void wait();

// Runs at every wait (tests count and inspect the fade frames); an empty
// function removes it.
void setObserver(std::function<void()> observer);

}  // namespace retrace
