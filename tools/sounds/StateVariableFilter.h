#pragma once

#include <cmath>

#include "sounds/Track.h"

// A state-variable filter in the trapezoidal form, which stays stable while its
// cutoff sweeps every sample (the whooshes and the wah of the wobbly sounds).
class StateVariableFilter {
public:
    void set(double cutoffHz, double q) {
        const double limited = std::fmin(cutoffHz, Track::kRate * 0.45);
        g_ = std::tan(M_PI * limited / Track::kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }

    void process(float x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low = float(v2);
        band = float(v1);
        high = float(x - k_ * v1 - v2);
    }

    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;

private:
    double g_ = 0.0, k_ = 1.0, a1_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};
