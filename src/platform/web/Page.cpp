#include "Page.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <emscripten.h>

#include <algorithm>

namespace {
double countedUpTo = 0;  // ms, on the page's clock
// In the timer's units: the part of a tick not yet handed to Allegro.
double owedUnits = 0;
// A page hidden for long (its refreshes stop) comes back to a game that
// runs on from where it was, not to a burst of every tick it missed.
constexpr double kLongestGapMs = 250;

void afterSleep() {
    web::catchUpTimer();
    wobbin_page_take_input(emscripten_get_now());
}
}  // namespace

void web::restartTimer() {
    countedUpTo = emscripten_get_now();
    owedUnits = 0;
}

void web::catchUpTimer() {
    const double now = emscripten_get_now();
    const double elapsedMs = std::min(now - countedUpTo, kLongestGapMs);
    countedUpTo = now;
    if (!_timer_installed || elapsedMs <= 0) return;
    owedUnits += elapsedMs * TIMERS_PER_SECOND / 1000.0;
    const int units = static_cast<int>(owedUnits);
    owedUnits -= units;
    if (units > 0) _handle_timer_tick(units);
}

void web::sleep(int ms) {
    present();
    wobbin_page_sleep(std::max(ms, 0), 0);
    afterSleep();
}

void web::waitForRefresh(int timeoutMs) {
    present();
    wobbin_page_sleep(timeoutMs, 1);
    afterSleep();
}
