#pragma once

#include <cstdint>
#include <vector>

#include "sounds/Track.h"

namespace oggvorbis {

// Encodes the track as a mono Ogg Vorbis file image at the given VBR quality (-0.1..1).
// The stream serial number is fixed, so equal input gives equal bytes.
std::vector<std::uint8_t> encode(const Track& track, float quality);

}  // namespace oggvorbis
