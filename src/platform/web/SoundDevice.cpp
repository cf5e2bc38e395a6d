#include "platform/SoundDevice.h"

#include <allegro.h>

// The page's audio output says nothing of its own when there is none.
int platform::installSound(int digi, int midi) { return install_sound(digi, midi, nullptr); }
