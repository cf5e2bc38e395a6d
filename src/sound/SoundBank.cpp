#include "sound/SoundBank.h"

#include "app/GameData.h"
#include "sound/Mixer.h"

SoundBank soundBank;

namespace {

std::function<void(int, int)> playWatcher;

// The slot's image in the data file, never reaching past the entry's end.
Sample* loadSlot(int slot) {
    if (!gameData) return nullptr;
    const DATAFILE& object = gameData[entry::kSoundSlotEntry[slot]];
    long offset = 0;
    long length = object.size;
    if (slot == SOUND_MUSIC) {
        offset = entry::kMusicOffset;
        length = entry::kMusicLength;
        if (object.size < offset + length) length = object.size - offset;
    }
    return mixer::loadSample(object.dat, offset, length);
}

}  // namespace

void SoundBank::init() {
    musicChannel = 0;
    started = mixer::start(kMixRate, kChannels);
    for (int slot = 0; slot < kSlots; slot++) sample[slot] = loadSlot(slot);
    // The mine's explosion keeps the full default volume; everything else is
    // a little softer so the explosion stands out.
    for (int slot = 0; slot < kSlots - 1; slot++)
        mixer::setSampleDefaults(sample[slot], -1, 220, -1, 200);
}

void setPlayWatcher(std::function<void(int, int)> watcher) { playWatcher = std::move(watcher); }

void SoundBank::play(int slot, int loop) {
    if (slot < 0 || slot >= kSlots) return;
    if (playWatcher) playWatcher(slot, loop);
    if (mode == 2 && (slot == SOUND_MUSIC || slot == SOUND_BEER_JINGLE)) return;
    if (mode == 0 || !started) return;
    mixer::setSampleLoop(sample[slot], loop != 0);
    if (slot != SOUND_MUSIC) {
        mixer::play(mixer::kAnyChannel, sample[slot]);
        return;
    }
    // The music picks its channel itself so the beer wobble knows where it is.
    for (int ch = 0; ch < mixer::channelCount(); ch++) {
        if (!mixer::isPlaying(ch)) {
            musicChannel = ch;
            mixer::play(ch, sample[slot]);
            return;
        }
    }
}

void SoundBank::stop(int slot) {
    if (slot < 0 || slot >= kSlots || !sample[slot]) return;
    for (int ch = 0; ch < mixer::channelCount(); ch++)
        if (mixer::channelSample(ch) == sample[slot]) mixer::stopChannel(ch);
}

void SoundBank::setChannel(int channel, int volume, int pan, int frequency, int loop) {
    if (frequency != -1) mixer::setFrequency(channel, frequency);
    if (pan != -1) mixer::setPan(channel, pan);
    if (volume != -1) mixer::setVolume(channel, volume);
    if (loop != -1) mixer::setLoop(channel, true);
}

void SoundBank::resetMusicChannel() { setChannel(musicChannel, -1, 128, kMixRate, -1); }

void SoundBank::close() {
    mixer::close();
    started = 0;
    for (Sample*& s : sample) s = nullptr;
}
