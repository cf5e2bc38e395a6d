/*
 * Measures what the mixer actually sent out by reading the raw output file at `path`, which must
 * be set before `listen` runs. `listen` notes the file's size before and after sleeping, then
 * decodes only the bytes that arrived in between into signed left and right values. `rms`, `peak`
 * and `pitch` then summarise one channel of that result.
 */
#include "Capture.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace capture {

std::string path;

namespace {

long fileSize() {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    // The size is rounded down to whole 4-byte stereo frames, so a frame still being written is
    // not read.
    return size - size % 4;
}

}  // namespace

Stereo listen(int ms) {
    long from = fileSize();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    long to = fileSize();
    Stereo out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    // The skip is rounded to a multiple of 4 so reading stays frame-aligned; at 22050 Hz it is
    // 22048 bytes, which is 5512 frames, or 250 ms.
    long skip = get_mixer_frequency() / 4 * 4;
    from += skip;
    if (from < to) {
        std::vector<unsigned char> raw(to - from);
        std::fseek(f, from, SEEK_SET);
        size_t got = std::fread(raw.data(), 1, raw.size(), f);
        for (size_t i = 0; i + 4 <= got; i += 4) {
            // Each value is a little-endian unsigned 16-bit word, and subtracting 0x8000 centres
            // silence on 0.
            out.left.push_back((raw[i] | raw[i + 1] << 8) - 0x8000);
            out.right.push_back((raw[i + 2] | raw[i + 3] << 8) - 0x8000);
        }
    }
    std::fclose(f);
    // An empty capture fails the test without stopping it; the caller still gets empty vectors.
    if (out.left.empty()) ADD_FAILURE() << "nothing was captured in " << ms << " ms";
    return out;
}

double rms(const std::vector<int>& values) {
    if (values.empty()) return 0;
    double sum = 0;
    for (int v : values) sum += double(v) * v;
    return std::sqrt(sum / values.size());
}

int peak(const std::vector<int>& values) {
    int most = 0;
    for (int v : values) most = std::max(most, std::abs(v));
    return most;
}

double pitch(const std::vector<int>& values) {
    int first = -1, last = -1, crossings = 0;
    for (size_t i = 1; i < values.size(); i++) {
        // Only rising crossings count, and the first one only marks where the span starts; a 441
        // Hz tone at 22050 Hz crosses every 50 frames, so 10 crossings over 500 frames give 10 ×
        // 22050 / 500 = 441.
        if (values[i - 1] < 0 && values[i] >= 0) {
            if (first < 0) first = static_cast<int>(i);
            else crossings++;
            last = static_cast<int>(i);
        }
    }
    if (crossings == 0) return 0;
    return double(crossings) * get_mixer_frequency() / (last - first);
}

}  // namespace capture
