#pragma once

#include <allegro.h>

// Decoders for the sound images kept in the data file. Each returns a new
// Allegro sample (unsigned data, as Allegro's mixer expects) or nullptr when
// the image is damaged or of an unknown kind; the image is not kept.

// RIFF WAVE, PCM, 8 or 16 bit, mono or stereo, any rate.
SAMPLE* decodeWaveImage(const unsigned char* image, long length);
// Ogg Vorbis, mono or stereo, decoded whole to 16 bit.
SAMPLE* decodeOggImage(const unsigned char* image, long length);
// Either of the above, chosen by the image's signature.
SAMPLE* decodeSampleImage(const unsigned char* image, long length);
