#pragma once

#include <chrono>
#include <cstdint>

// The board's time: milliseconds since 1970, as the store keeps it.
struct Clock {
    static std::int64_t nowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};
