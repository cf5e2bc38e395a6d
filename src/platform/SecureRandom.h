#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Fills `out` with random bytes fit for a secret (the player's board key);
// false when the platform has none to give.
bool secureRandom(std::uint8_t* out, std::size_t size);

}  // namespace platform
