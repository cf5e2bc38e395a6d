/*
 * Wraps Allegro's digital sound in numbered channels. start installs the driver at a chosen mix
 * rate, loadSample decodes sample images that the mixer owns until close, and play puts a sample
 * on a given channel or on one it picks by priority. Each channel keeps the voice it allocated and
 * its sample; the setters and getters act on that voice, and do nothing or return -1 when the
 * mixer is stopped or the channel has no voice. Frequencies are given against the mix rate and
 * scaled to each sample's own rate.
 */
#include "sound/Mixer.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/SoundDevice.h"
#include "sound/Sample.h"
#include "sound/SampleImage.h"

namespace mixer {
namespace {

struct Channel {
    int voice = -1;  // Allegro voice, kept until the channel is reused or stopped
    Sample* sample = nullptr;
};

// False until start succeeds and again after close; find then rejects every channel, so all
// channel calls do nothing.
bool running = false;
int mixRate = 0;
std::vector<Channel> channels;
// Every sample loadSample returned; close frees them all, so none may be used after it.
std::vector<Sample*> loaded;

// Checks every channel index the public calls take: null when stopped or outside 0 to size minus
// one.
Channel* find(int channel) {
    if (!running || channel < 0 || channel >= static_cast<int>(channels.size())) return nullptr;
    return &channels[channel];
}

// The channel's voice while it has one, finished or not; -1 otherwise.
int voiceOf(int channel) {
    Channel* c = find(channel);
    return c ? c->voice : -1;
}

// Done in long long so the product cannot overflow int; at mix rate 22050, an 11025 Hz sample
// asked for 22050 gets voice rate 11025, its natural speed. Anything under 1 becomes 1.
int voiceFrequency(const Sample* sample, int frequency) {
    long long hz = static_cast<long long>(frequency) * sample->data->freq / mixRate;
    return hz < 1 ? 1 : static_cast<int>(hz);
}

// An idle channel wins first, lowest index first; otherwise the lowest-priority playing sample,
// only if strictly below the new one. With priorities 10, 5, 5 playing, a new 6 gets channel 1 and
// a new 5 gets -1.
int pickChannel(const Sample* sample) {
    int count = static_cast<int>(channels.size());
    for (int ch = 0; ch < count; ch++)
        if (!isPlaying(ch)) return ch;
    int lowest = -1;
    for (int ch = 0; ch < count; ch++)
        if (lowest < 0 || channels[ch].sample->priority < channels[lowest].sample->priority)
            lowest = ch;
    return lowest >= 0 && channels[lowest].sample->priority < sample->priority ? lowest : -1;
}

}  // namespace

int start(int rate, int count) {
    if (running) return 1;
    // Without a real system driver Allegro has no timer to mix with.
    if (!system_driver || system_driver->id == SYSTEM_NONE || rate <= 0 || count <= 0) return 0;
    char config[64];
    std::snprintf(config, sizeof config, "[sound]\nsound_freq = %d\n", rate);
    override_config_data(config, static_cast<int>(std::strlen(config)));
    reserve_voices(count, -1);
    int result = platform::installSound(DIGI_AUTODETECT, MIDI_NONE);
    override_config_file(nullptr);
    // A driver that installed but has no card or no voices is removed again before failing.
    if (result != 0 || !digi_driver || digi_card == DIGI_NONE || digi_driver->voices <= 0) {
        if (result == 0) remove_sound();
        return 0;
    }
    mixRate = rate;
    channels.assign(count < digi_driver->voices ? count : digi_driver->voices, Channel());
    running = true;
    return 1;
}

void close() {
    if (!running) return;
    for (int ch = 0; ch < channelCount(); ch++) stopChannel(ch);
    for (Sample* sample : loaded) {
        destroy_sample(sample->data);
        delete sample;
    }
    loaded.clear();
    channels.clear();
    remove_sound();
    running = false;
}

Sample* loadSample(const void* image, long offset, long length) {
    if (!running || !image || offset < 0 || length <= 0) return nullptr;
    SAMPLE* data = decodeSampleImage(static_cast<const unsigned char*>(image) + offset, length);
    if (!data) return nullptr;
    // Allegro's own voice priority stays at its highest: the mixer chooses
    // channels itself and never lets Allegro take a voice away.
    data->priority = 255;
    // The loop spans the whole sample, ready for when looping is turned on.
    data->loop_start = 0;
    data->loop_end = data->len;
    auto* sample = new Sample;
    sample->data = data;
    sample->frequency = mixRate;
    loaded.push_back(sample);
    return sample;
}

// Negative values and a zero frequency keep the current setting; volume, pan and priority above
// 255 become 255.
void setSampleDefaults(Sample* sample, int frequency, int volume, int pan, int priority) {
    if (!sample) return;
    if (frequency > 0) sample->frequency = frequency;
    if (volume >= 0) sample->volume = volume > 255 ? 255 : volume;
    if (pan >= 0) sample->pan = pan > 255 ? 255 : pan;
    if (priority >= 0) sample->priority = priority > 255 ? 255 : priority;
}

void setSampleLoop(Sample* sample, bool loop) {
    if (sample) sample->loop = loop;
}

int play(int channel, Sample* sample) {
    if (!running || !sample) return -1;
    if (channel == kAnyChannel) channel = pickChannel(sample);
    Channel* c = find(channel);
    if (!c) return -1;
    // The channel's sound is cut before allocating; if allocation fails, the channel stays empty.
    stopChannel(channel);
    int voice = allocate_voice(sample->data);
    if (voice < 0) return -1;
    voice_set_volume(voice, sample->volume);
    voice_set_pan(voice, sample->pan);
    voice_set_frequency(voice, voiceFrequency(sample, sample->frequency));
    voice_set_playmode(voice, sample->loop ? PLAYMODE_LOOP : PLAYMODE_PLAY);
    voice_start(voice);
    c->voice = voice;
    c->sample = sample;
    return channel;
}

int channelCount() { return running ? static_cast<int>(channels.size()) : 0; }

bool isPlaying(int channel) {
    int voice = voiceOf(channel);
    // A finished voice is still held by its channel, but Allegro reports its position as -1, so it
    // counts as not playing.
    return voice >= 0 && voice_get_position(voice) >= 0;
}

Sample* channelSample(int channel) { return isPlaying(channel) ? channels[channel].sample : nullptr; }

int channelPosition(int channel) { return isPlaying(channel) ? voice_get_position(voiceOf(channel)) : -1; }

void stopChannel(int channel) {
    Channel* c = find(channel);
    if (!c || c->voice < 0) return;
    deallocate_voice(c->voice);
    c->voice = -1;
    c->sample = nullptr;
}

void setFrequency(int channel, int frequency) {
    int voice = voiceOf(channel);
    if (voice >= 0 && frequency > 0)
        voice_set_frequency(voice, voiceFrequency(channels[channel].sample, frequency));
}

int frequency(int channel) {
    int voice = voiceOf(channel);
    if (voice < 0) return -1;
    const Sample* sample = channels[channel].sample;
    return static_cast<int>(static_cast<long long>(voice_get_frequency(voice)) * mixRate /
                            sample->data->freq);
}

void setPan(int channel, int pan) {
    int voice = voiceOf(channel);
    if (voice >= 0 && pan >= 0) voice_set_pan(voice, pan > 255 ? 255 : pan);
}

int pan(int channel) {
    int voice = voiceOf(channel);
    return voice >= 0 ? voice_get_pan(voice) : -1;
}

void setVolume(int channel, int volume) {
    int voice = voiceOf(channel);
    if (voice >= 0 && volume >= 0) voice_set_volume(voice, volume > 255 ? 255 : volume);
}

int volume(int channel) {
    int voice = voiceOf(channel);
    return voice >= 0 ? voice_get_volume(voice) : -1;
}

void setLoop(int channel, bool loop) {
    int voice = voiceOf(channel);
    if (voice >= 0) voice_set_playmode(voice, loop ? PLAYMODE_LOOP : PLAYMODE_PLAY);
}

}  // namespace mixer
