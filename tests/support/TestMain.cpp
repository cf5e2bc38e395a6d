#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

// Headless Allegro: no display, no timer; memory bitmaps at 16 bits per pixel.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(16);
    return RUN_ALL_TESTS();
}
