#pragma once

#include <cstddef>
#include <vector>

// A mono sound at the game's mixing rate, as floats in -1..1.
class Track {
public:
    static constexpr int kRate = 22050;

    explicit Track(double seconds = 0.0);

    static std::size_t samplesFor(double seconds);

    std::size_t size() const { return samples.size(); }
    double seconds() const { return double(samples.size()) / kRate; }

    // Mixes another track in from the given time; the track grows to hold it.
    void mix(const Track& other, double at, float gain = 1.0f);
    // Mixes another track in, folding what runs past the end back onto the start,
    // so a loop's ringing tails carry over into its first bars.
    void mixWrapped(const Track& other, double at, float gain = 1.0f);
    // Scales so the loudest sample sits exactly at the given level.
    void normalize(float peak);
    // Turns a loop so it starts at its quietest sample within the first `searchSeconds`:
    // the first play then starts without a click, and the loop itself is unchanged.
    void rotateToQuietStart(double searchSeconds);
    // Short fades at both ends so playback never starts or stops with a click.
    void fadeEdges(double inSeconds, double outSeconds);

    std::vector<float> samples;
};
