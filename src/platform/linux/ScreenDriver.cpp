#include "platform/ScreenDriver.h"

#include <allegro.h>

// Linux has no DirectX: the autodetected full-screen driver stands in for it.
int platform::fullScreenDriver() { return GFX_AUTODETECT_FULLSCREEN; }
