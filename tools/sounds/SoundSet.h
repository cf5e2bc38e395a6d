#pragma once

#include <cstddef>
#include <string>

// Writes the 26 sound files the data file packer takes: slotNN.wav for the effects and
// slot19.bin for the music, a 480-byte header followed by the Ogg Vorbis image padded
// to exactly the 286090 bytes the sound bank hands to the sound layer.
namespace soundset {

constexpr std::size_t kMusicHeaderBytes = 480;
constexpr std::size_t kMusicImageBytes = 286090;

std::string fileName(int slot);
// Returns an empty string on success, otherwise what went wrong.
std::string write(const std::string& directory);

}  // namespace soundset
