#pragma once

#include <cstdint>

// A small fixed-seed generator, so every build synthesises the same noise.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in -1..1.
    float bipolar() { return float(next() >> 8) / float(1u << 23) - 1.0f; }
    // Uniform in 0..1.
    float unit() { return float(next() >> 8) / float(1u << 24); }

private:
    std::uint32_t state_;
};
