#include "platform/SoundDevice.h"

#include <alsa/asoundlib.h>
#include <allegro.h>

namespace {
// Without a sound device ALSA prints some ten lines of its own while Allegro
// probes it.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

int platform::installSound(int digi, int midi) {
    snd_lib_error_set_handler(ignoreAlsaError);
    const int result = install_sound(digi, midi, nullptr);
    snd_lib_error_set_handler(nullptr);
    return result;
}
