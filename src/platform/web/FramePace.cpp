#include "platform/FramePace.h"

// The game wakes with the page's refreshes of the display (TickWait.cpp).
int platform::fewestTicksPerFrame() { return 1; }
