#pragma once

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// What every target needs: headless Allegro as the unit tests run it, and a
// property check whose failure is a crash, so libFuzzer keeps the input.
namespace fuzz {

inline void startHeadlessAllegro() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        std::exit(2);
    }
    set_color_depth(16);
}

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace fuzz
