#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Capture.h"

// The sound tests run Allegro's real ALSA driver. HOME points at a scratch
// folder whose .asoundrc sends the default device into a raw file (or, with
// WOBBIN_SOUND_NO_DEVICE set, to a device that cannot open). Allegro's sound
// needs its timer, which needs a real system driver: run under an X server.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    char folder[] = "/tmp/wobbin-sound-XXXXXX";
    if (!mkdtemp(folder)) return 2;
    capture::path = std::string(folder) + "/capture.raw";
    {
        std::ofstream rc(std::string(folder) + "/.asoundrc");
        if (std::getenv("WOBBIN_SOUND_NO_DEVICE"))
            rc << "pcm.!default { type hw card 63 }\n";
        else
            rc << "pcm.!default { type file slave.pcm \"null\" file \"" << capture::path
               << "\" format \"raw\" }\n";
    }
    setenv("HOME", folder, 1);

    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::fprintf(stderr, "Allegro did not start (is there an X display?): %s\n", allegro_error);
        return 2;
    }
    install_timer();
    int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
