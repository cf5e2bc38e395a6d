#pragma once

#include <algorithm>
#include <cmath>

// Attack, decay to a sustain level, and release after the gate closes; times in seconds.
// The decay is an exponential time constant, the release a curve that lands on zero.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 1.0;
    double release = 0.05;

    double length(double gate) const { return gate + release; }

    float level(double t, double gate) const {
        if (t < 0.0) return 0.0f;
        const double held = heldLevel(std::min(t, gate));
        if (t <= gate) return float(held);
        const double r = 1.0 - (t - gate) / release;
        return r <= 0.0 ? 0.0f : float(held * r * r);
    }

private:
    double heldLevel(double t) const {
        if (t < attack) {
            const double a = t / attack;
            return a * a * (3.0 - 2.0 * a);  // smoothstep: no kink at either end
        }
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
};
