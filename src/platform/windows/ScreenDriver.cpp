#include "platform/ScreenDriver.h"

#include <allegro.h>

// DirectDraw with its hardware acceleration, as the game was made for.
int platform::fullScreenDriver() { return GFX_DIRECTX_ACCEL; }
