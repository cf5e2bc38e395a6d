#include "platform/ScreenDriver.h"

#include "Drivers.h"

// The browser's full screen.
int platform::fullScreenDriver() { return GFX_WEB_FULLSCREEN; }
