/*
 * Waits for the retrace between fade frames, then calls an optional observer.
 */
#include "frontend/Retrace.h"

#include <allegro.h>

namespace retrace {
namespace {
std::function<void()> observer;
}

void setObserver(std::function<void()> o) { observer = std::move(o); }

void wait() {
    if (gfx_driver) vsync();
    if (observer) observer();
}

}  // namespace retrace
