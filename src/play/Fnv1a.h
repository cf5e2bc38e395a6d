#pragma once

#include <cstdint>

// The 64-bit FNV-1a hash, fed bytes or whole numbers as four little-endian
// bytes (the same on every machine): the world digest and the replay file's
// checksum.
class Fnv1a {
public:
    void addByte(std::uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001B3ULL;
    }
    void add(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) addByte(static_cast<std::uint8_t>(bits >> shift));
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ULL;
};
