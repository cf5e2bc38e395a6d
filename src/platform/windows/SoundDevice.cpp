#include "platform/SoundDevice.h"

#include <allegro.h>

// DirectSound and the wave-out driver keep quiet without a device.
int platform::installSound(int digi, int midi) { return install_sound(digi, midi, nullptr); }
