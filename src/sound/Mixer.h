#pragma once

struct Sample;

// The game's small sound layer over Allegro's digital sound. Allegro's voices
// are the channels and Allegro does the mixing. Channels are numbered from 0
// to channelCount() - 1. Every call accepts a null sample and any channel
// number, and does nothing when the mixer is not running.
namespace mixer {

// Passed as the channel to play: the mixer chooses the channel.
constexpr int kAnyChannel = -1;

// Installs Allegro's sound driver mixing at `rate` Hz with `channels` voices.
// Needs Allegro's system and timer. Returns 1 when sound runs, else 0.
int start(int rate, int channels);
// Stops every channel, frees every loaded sample and removes the driver.
void close();

// Loads a WAV or Ogg Vorbis image from `length` bytes at `image` + `offset`.
// The image is copied, so its memory may go right after the call. Returns
// nullptr when the mixer is not running or the image cannot be read.
Sample* loadSample(const void* image, long offset, long length);
// The frequency, volume, pan and priority a channel takes when the sample
// starts; -1 keeps a value. New samples have their natural frequency, volume
// 255, pan 128 and priority 128.
void setSampleDefaults(Sample* sample, int frequency, int volume, int pan, int priority);
// Whether the sample loops when it is next started.
void setSampleLoop(Sample* sample, bool loop);

// Starts the sample from its beginning on `channel`, replacing what played
// there, or with kAnyChannel on the first idle channel; when every channel is
// busy, on the busy channel of lowest priority if that is below the sample's.
// Returns the channel, or -1 when the sample does not start.
int play(int channel, Sample* sample);
// The number of channels.
int channelCount();
// True while the channel plays; a sample played once ends by itself.
bool isPlaying(int channel);
// The sample the channel is playing, or nullptr when it is idle.
Sample* channelSample(int channel);
// How far the channel has played, in sample frames; -1 when idle.
int channelPosition(int channel);
void stopChannel(int channel);

// Frequency is in Hz for a sample recorded at the mixing rate given to
// start(): the mixing rate is the natural pitch of every sample, so a
// 44100 Hz sample set to 22050 still plays at its own pitch and speed.
void setFrequency(int channel, int frequency);
int frequency(int channel);
// Pan 0 left, 128 centre, 255 right.
void setPan(int channel, int pan);
int pan(int channel);
// Volume 0..255.
void setVolume(int channel, int volume);
int volume(int channel);
// Whether the playing sample starts again when it reaches its end.
void setLoop(int channel, bool loop);

}  // namespace mixer
