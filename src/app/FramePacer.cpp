#include "app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/Input.h"

namespace {
constexpr double kTickMs = 1000.0 / 330;

double steadyClockMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double (*FramePacer::clockMs)() = steadyClockMs;

void FramePacer::waitTick() {
    const int due = std::max(1, ticks - sinceFrame);
    while (display.showing() && pendingTicks.load() < due) showBand();
    input::waitTicks(due);
}

bool FramePacer::frameDue() const { return sinceFrame >= ticks && !display.showing(); }

void FramePacer::beginFrame() {
    drawnTicks = sinceFrame;
    frames = (sinceFrame + leftoverTicks) / kTicksPerFrame;
    leftoverTicks = (sinceFrame + leftoverTicks) % kTicksPerFrame;
    sinceFrame = 0;
    workMs = 0;
    display.pacedShows = true;
}

void FramePacer::endFrame(double start) {
    display.pacedShows = false;
    if (start < 0) {
        workMs = -1;  // untimed, its bands too
        return;
    }
    workMs += clockMs() - start;
    if (!display.showing()) frameTook(workMs);
}

void FramePacer::showBand() {
    const double start = clockMs();
    display.showNextBand();
    if (workMs < 0) return;
    workMs += clockMs() - start;
    if (!display.showing()) frameTook(workMs);
}

void FramePacer::frameTook(double ms) {
    averageMs = averageMs < 0 ? ms : 0.75 * averageMs + 0.25 * ms;
    const int needed = static_cast<int>(std::ceil(averageMs / (kDrawingShare * kTickMs)));
    ticks = std::clamp(needed, kTicksPerFrame, kMostTicksPerFrame);
}
