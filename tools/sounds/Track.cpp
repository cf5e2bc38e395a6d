/*
 * Implements the Track buffer operations that build and finish sounds: times become sample counts
 * at kRate, other tracks are mixed in either by growing the buffer or by wrapping, and finished
 * tracks are rotated, faded and scaled to a peak.
 */
#include "sounds/Track.h"

#include <algorithm>
#include <cmath>

Track::Track(double seconds) : samples(samplesFor(seconds), 0.0f) {}

std::size_t Track::samplesFor(double seconds) {
    // Rounds to the nearest sample: 0.02 s gives 441 samples; zero or negative times give none.
    return seconds <= 0.0 ? 0 : std::size_t(std::lround(seconds * kRate));
}

void Track::mix(const Track& other, double at, float gain) {
    const std::size_t start = samplesFor(at);
    // Grows with zeros but never shrinks: a 0.5 s track mixed at 1 s into a 0.8 s track leaves 1.5
    // s, 33075 samples.
    if (samples.size() < start + other.size()) samples.resize(start + other.size(), 0.0f);
    for (std::size_t i = 0; i < other.size(); i++) samples[start + i] += gain * other.samples[i];
}

void Track::mixWrapped(const Track& other, double at, float gain) {
    // Guards the modulo below; a tail longer than the track folds round more than once.
    if (samples.empty()) return;
    const std::size_t start = samplesFor(at);
    for (std::size_t i = 0; i < other.size(); i++)
        samples[(start + i) % samples.size()] += gain * other.samples[i];
}

void Track::normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent track is left as it is rather than dividing by zero.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

void Track::rotateToQuietStart(double searchSeconds) {
    const std::size_t search = std::min(samples.size(), samplesFor(searchSeconds));
    std::size_t quietest = 0;
    // Strict less-than keeps the earliest of equally quiet samples.
    for (std::size_t i = 1; i < search; i++)
        if (std::fabs(samples[i]) < std::fabs(samples[quietest])) quietest = i;
    std::rotate(samples.begin(), samples.begin() + std::ptrdiff_t(quietest), samples.end());
}

void Track::fadeEdges(double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    const std::size_t fadeIn = std::min(n, samplesFor(inSeconds));
    const std::size_t fadeOut = std::min(n, samplesFor(outSeconds));
    // Raised-cosine ramps: no corner in the slope, so no audible tick.
    for (std::size_t i = 0; i < fadeIn; i++)
        samples[i] *= 0.5f - 0.5f * std::cos(float(M_PI) * float(i) / float(fadeIn));
    for (std::size_t i = 0; i < fadeOut; i++)
        samples[n - 1 - i] *= 0.5f - 0.5f * std::cos(float(M_PI) * float(i) / float(fadeOut));
}
