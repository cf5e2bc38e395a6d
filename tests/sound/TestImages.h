#pragma once

#include <cstddef>
#include <vector>

// Sound images made by the tests themselves: sine tones at a known pitch.
namespace testimages {

using Bytes = std::vector<unsigned char>;

// A RIFF WAVE PCM image. Mono holds the sine; in stereo the left channel
// holds the sine and the right its negation.
Bytes wave(int bits, int channels, int rate, int frames, double hz, double amplitude);
// An Ogg Vorbis image of the same tone, encoded with libvorbisenc.
Bytes ogg(int channels, int rate, int frames, double hz, double amplitude);
// Little-endian 16/32-bit writes, for hand-made damaged images.
void putLe16(Bytes& image, std::size_t at, unsigned value);
void putLe32(Bytes& image, std::size_t at, unsigned long value);

}  // namespace testimages
