#pragma once

#include <algorithm>

// A colour while drawing: 8 bits per channel, converted to a pixel at the end.
struct Rgb {
    int r = 0, g = 0, b = 0;

    // t = 0 gives this colour, t = 1 gives `o`.
    Rgb mix(const Rgb& o, float t) const {
        return {r + static_cast<int>((o.r - r) * t), g + static_cast<int>((o.g - g) * t),
                b + static_cast<int>((o.b - b) * t)};
    }
    // Brightness factor: below 1 darker, above 1 lighter (clamped).
    Rgb scaled(float f) const {
        auto c = [f](int v) { return std::clamp(static_cast<int>(v * f), 0, 255); };
        return {c(r), c(g), c(b)};
    }
};
