#pragma once

// Whether the game lost the keyboard: another window, or another desktop,
// took the focus. Allegro tells it from its own thread; the play loop takes
// the loss at its next tick, where a game in play pauses as if ESC had been
// pressed (so a recording holds the pause like any other) and any other
// state drops it.
class FocusWatch {
public:
    // A mode set moves the keyboard about by itself (X11's full screen grabs
    // it and a window changes its parent), and its own focus events come in
    // just after it; for this long they are not the player's.
    static constexpr double kSettlingMs = 500;

    // Keeps the game running in the background (the menus, the timer and
    // the music go on) and has Allegro tell of the loss. Again after every
    // mode set: a driver may reset both as it sets its mode, and the focus
    // the mode set itself moved is no loss.
    static void start();
    // The focus went: Allegro's switch-out callback, which only notes it.
    static void lost();
    // The focus came back: the switch-in callback; a loss not yet taken is
    // forgotten.
    static void regained();
    // Whether the focus went since the last look; the look forgets it.
    static bool takeLoss();

    // The clock the settling time is measured with, in milliseconds; tests
    // put a stand-in here.
    static double (*clockMs)();
};
