// Replay files: a file that decodes encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "play/Fnv1a.h"
#include "play/Recording.h"

namespace {
constexpr std::size_t kLengthAt = 10;
constexpr std::size_t kSmallestFile = 22;  // magic, format, length, checksum

// A mutation almost never keeps the length field and the checksum right, so
// they are written in before decoding and every mutation reaches the fields
// behind them; their own checks are plain comparisons.
void seal(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kSmallestFile) return;
    const std::size_t body = bytes.size() - 8;
    for (std::size_t i = 0; i < 4; i++)
        bytes[kLengthAt + i] = static_cast<std::uint8_t>(bytes.size() >> (8 * i));
    Fnv1a hash;
    for (std::size_t i = 0; i < body; i++) hash.addByte(bytes[i]);
    for (std::size_t i = 0; i < 8; i++) bytes[body + i] = static_cast<std::uint8_t>(hash.value() >> (8 * i));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    seal(bytes);
    Recording recording;
    if (!Recording::decode(bytes, recording).empty()) return 0;
    fuzz::require(recording.encode() == bytes, "a recording that decodes encodes back to its bytes");
    return 0;
}
