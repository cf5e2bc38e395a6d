/*
 * Each frame here lasts at least four timer ticks.
 */
#include "platform/FramePace.h"

int platform::fewestTicksPerFrame() { return 4; }
