#include "app/FocusWatch.h"

#include <allegro.h>

#include <atomic>
#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

// A mode set moves the keyboard about by itself (X11's full screen grabs it
// and a window changes its parent), and its own focus events come in just
// after it; for this long they are not the player's.
constexpr auto kSettling = std::chrono::milliseconds(500);

std::atomic<bool> focusLost{false};
std::atomic<Clock::rep> settledAt{0};
}  // namespace

void FocusWatch::start() {
    // X11 and a window on Windows run on in the background; Windows' full
    // screen offers only the amnesia modes, of which this one runs on too.
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0) set_display_switch_mode(SWITCH_BACKAMNESIA);
    // A mode that failed to set left the callbacks; a new one dropped them.
    remove_display_switch_callback(lost);
    remove_display_switch_callback(regained);
    set_display_switch_callback(SWITCH_OUT, lost);
    set_display_switch_callback(SWITCH_IN, regained);
    settledAt = (Clock::now() + kSettling).time_since_epoch().count();
    focusLost = false;
}

void FocusWatch::lost() {
    if (Clock::now().time_since_epoch().count() >= settledAt) focusLost = true;
}

// A window system moves the focus about in steps (to the window, then to
// its inside): a loss the focus came back from before play took it was none.
void FocusWatch::regained() { focusLost = false; }

bool FocusWatch::takeLoss() { return focusLost.exchange(false); }
