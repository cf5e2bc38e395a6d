#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "Drivers.h"
#include "Page.h"

// Allegro's own mixer, pulled by the page's audio output: the page asks for
// the next frames (wobbin_mix) while the game sleeps, which is the only time
// the page's thread is free to ask.
namespace {
// 46 ms at the game's 22.05 kHz: short enough that an effect is heard with
// its cause.
constexpr int kFrames = 1024;
std::vector<std::int16_t> mixed;  // stereo, interleaved

int detect(int input) { return !input && wobbin_page_has_audio(); }

int init(int input, int voices) {
    if (input) return -1;
    const int rate = _sound_freq > 0 ? _sound_freq : 22050;
    digi_web.voices = voices;
    if (_mixer_init(kFrames * 2, rate, TRUE, TRUE, &digi_web.voices) != 0) return -1;
    mixed.assign(kFrames * 2, 0);
    if (wobbin_page_open_audio(rate, kFrames) != 0) {
        _mixer_exit();
        return -1;
    }
    return 0;
}

void shutDown(int input) {
    if (input) return;
    wobbin_page_close_audio();
    _mixer_exit();
}

int bufferSize() { return kFrames; }
}  // namespace

// The next frames of the mix, 16-bit signed stereo.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int16_t* wobbin_mix() {
    _mix_some_samples(reinterpret_cast<uintptr_t>(mixed.data()), 0, TRUE);
    return mixed.data();
}

extern "C" DIGI_DRIVER digi_web = {
    DIGI_WEB,
    empty_string,
    empty_string,
    "Web Audio",
    0,
    0,
    MIXER_MAX_SFX,
    MIXER_DEF_SFX,
    detect,
    init,
    shutDown,
    nullptr,  // set_mixer_volume
    nullptr,  // get_mixer_volume
    nullptr,  // lock_voice
    nullptr,  // unlock_voice
    bufferSize,
    _mixer_init_voice,
    _mixer_release_voice,
    _mixer_start_voice,
    _mixer_stop_voice,
    _mixer_loop_voice,
    _mixer_get_position,
    _mixer_set_position,
    _mixer_get_volume,
    _mixer_set_volume,
    _mixer_ramp_volume,
    _mixer_stop_volume_ramp,
    _mixer_get_frequency,
    _mixer_set_frequency,
    _mixer_sweep_frequency,
    _mixer_stop_frequency_sweep,
    _mixer_get_pan,
    _mixer_set_pan,
    _mixer_sweep_pan,
    _mixer_stop_pan_sweep,
    _mixer_set_echo,
    _mixer_set_tremolo,
    _mixer_set_vibrato,
    0,        // no recording
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};
