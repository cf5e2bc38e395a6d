#pragma once

#include <cstdint>
#include <vector>

#include "sounds/Track.h"

namespace wav {

// A RIFF WAVE image: 16-bit signed PCM, mono, at the track's rate.
std::vector<std::uint8_t> encode(const Track& track);

}  // namespace wav
