#pragma once

#include <string>
#include <vector>

// What the mixer sent to ALSA, written to a raw file by ALSA's `file`
// plugin: interleaved unsigned 16-bit stereo at the mixer's rate.
namespace capture {

// Set by the test main before Allegro starts.
extern std::string path;

struct Stereo {
    std::vector<int> left, right;  // signed, silence is 0
};

// Waits `ms` and returns what was mixed meanwhile, less its first 250 ms:
// the driver writes about 140 ms ahead, so those may predate the wait.
Stereo listen(int ms);
double rms(const std::vector<int>& values);
int peak(const std::vector<int>& values);
// The pitch of a pure tone, from its rising zero crossings.
double pitch(const std::vector<int>& values);

}  // namespace capture
