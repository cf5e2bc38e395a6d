#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <emscripten.h>

#include "Drivers.h"
#include "Page.h"

// Allegro's own timer queue, with no thread: whenever the game waits, the
// time it slept is counted into the queue, which runs the handlers of the
// ticks due (Page.cpp).
namespace {
int init() {
    web::restartTimer();
    return 0;
}

void shutDown() {}

void rest(unsigned int ms, void (*callback)()) {
    if (!callback) {
        web::sleep(static_cast<int>(ms));
        return;
    }
    const double end = emscripten_get_now() + ms;
    while (emscripten_get_now() < end) {
        callback();
        web::sleep(1);
    }
}
}  // namespace

extern "C" TIMER_DRIVER timer_web = {
    TIMER_WEB,
    empty_string,
    empty_string,
    "Page timer",
    init,
    shutDown,
    nullptr,  // install_int: Allegro's queue
    nullptr,  // remove_int
    nullptr,  // install_param_int
    nullptr,  // remove_param_int
    nullptr,  // can_simulate_retrace
    nullptr,  // simulate_retrace
    rest,
};
