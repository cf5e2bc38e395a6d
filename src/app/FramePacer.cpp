#include "app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/Input.h"
#include "platform/FramePace.h"

namespace {
constexpr double kTickMs = 1000.0 / 330;

double steadyClockMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double (*FramePacer::clockMs)() = steadyClockMs;
int FramePacer::fewestTicks = platform::fewestTicksPerFrame();

void FramePacer::waitTick() {
    // Alt+Enter, even when the ticks are already pending.
    input::switchScreenIfAsked();
    input::waitTicks(std::max(1, ticks - sinceFrame));
}

void FramePacer::beginFrame() {
    drawnTicks = sinceFrame;
    frames = (sinceFrame + leftoverTicks) / kTicksPerFrame;
    leftoverTicks = (sinceFrame + leftoverTicks) % kTicksPerFrame;
    sinceFrame = 0;
}

// The pace follows what frames cost over the last few dozen: a frame the
// system held up (another program, the X server busy) counts for at most
// three times the average, so hitches do not thin the frames out, while a
// screen whose frames are all slow is followed within a few tenths of a
// second.
void FramePacer::frameTook(double ms) {
    constexpr double kWeight = 0.1;
    constexpr double kHitch = 3.0;
    constexpr double kHitchFloorMs = 1.0;
    if (averageMs < 0)
        averageMs = ms;
    else
        averageMs += kWeight * (std::min(ms, kHitch * averageMs + kHitchFloorMs) - averageMs);
    const int needed = static_cast<int>(std::ceil(averageMs / (kDrawingShare * kTickMs)));
    ticks = std::clamp(needed, fewestTicks, kMostTicksPerFrame);
}
