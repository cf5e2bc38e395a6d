#pragma once

#include <cmath>

// Waveforms of a phase counted in cycles (0..1); dt is the phase step per sample.
// The saw and the square are smoothed at their jumps (polyBLEP) so they do not alias.
namespace osc {

inline double wrap(double phase) { return phase - std::floor(phase); }

inline float sine(double phase) { return float(std::sin(2.0 * M_PI * phase)); }

inline float triangle(double phase) {
    const double p = wrap(phase);
    return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

inline double blep(double p, double dt) {
    if (p < dt) {
        const double x = p / dt;
        return x + x - x * x - 1.0;
    }
    if (p > 1.0 - dt) {
        const double x = (p - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

inline float saw(double phase, double dt) {
    const double p = wrap(phase);
    return float(2.0 * p - 1.0 - blep(p, dt));
}

inline float square(double phase, double dt, double width = 0.5) {
    const double p = wrap(phase);
    double v = p < width ? 1.0 : -1.0;
    v += blep(p, dt);
    v -= blep(wrap(p - width + 1.0), dt);
    return float(v);
}

// Frequency of a MIDI note number (69 is A 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace osc
