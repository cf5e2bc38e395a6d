#include "app/FocusWatch.h"

#include <allegro.h>

#include <atomic>
#include <chrono>

namespace {
double steadyClockMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<bool> focusLost{false};
// Allegro's switch callbacks run on its own thread.
std::atomic<double> settledAtMs{0};
}  // namespace

double (*FocusWatch::clockMs)() = steadyClockMs;

void FocusWatch::start() {
    // X11 and a window on Windows run on in the background; Windows' full
    // screen offers only the amnesia modes, of which this one runs on too.
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0) set_display_switch_mode(SWITCH_BACKAMNESIA);
    // A mode that failed to set left the callbacks; a new one dropped them.
    remove_display_switch_callback(lost);
    remove_display_switch_callback(regained);
    set_display_switch_callback(SWITCH_OUT, lost);
    set_display_switch_callback(SWITCH_IN, regained);
    settledAtMs = clockMs() + kSettlingMs;
    focusLost = false;
}

void FocusWatch::lost() {
    if (clockMs() >= settledAtMs) focusLost = true;
}

// A window system moves the focus about in steps (to the window, then to
// its inside): a loss the focus came back from before play took it was none.
void FocusWatch::regained() { focusLost = false; }

bool FocusWatch::takeLoss() { return focusLost.exchange(false); }
