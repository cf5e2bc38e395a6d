#pragma once

#include <functional>

#include "sound/Sound.h"

struct Sample;  // a loaded sample of the sound layer (sound/Mixer.h)

// The game's 26 sound slots, loaded from the data file, and the sound mode.
// A zeroed static object until init(); it has no constructor.
class SoundBank {
public:
    static constexpr int kSlots = 26;
    static constexpr int kMixRate = 22050;
    static constexpr int kChannels = 32;

    int mode;          // 0 off, 1 music & sfx, 2 sfx only
    int musicChannel;  // the channel the music was last started on
    Sample* sample[kSlots];
    int started;       // 1 when the sound system runs; mode alone does not say so

    // Starts the sound system and loads every slot from the data file.
    // Keeps `mode`: a mode saved by the player survives a silent start.
    void init();
    // Starts a slot, once or looped, as the mode allows.
    void play(int slot, int loop);
    // Stops every channel playing the slot, whatever the mode.
    void stop(int slot);
    // Changes a channel; -1 leaves volume, pan or frequency, loop -1 leaves
    // the loop mode and any other value makes the channel loop.
    void setChannel(int channel, int volume, int pan, int frequency, int loop);
    // Undoes the beer wobble on the music channel: centre pan, 22050 Hz.
    void resetMusicChannel();
    // Shuts the sound system down; the samples go with it.
    void close();
};

extern SoundBank soundBank;

// Sees every play request as the game makes it, whatever the mode and whether
// sound runs (tests follow a screen's sounds without a sound device); an
// empty function removes the watcher.
void setPlayWatcher(std::function<void(int slot, int loop)> watcher);
