#pragma once

// Opening the sound device.
namespace platform {

// Allegro's install_sound, without the sound system's own complaints when
// there is no device: the game says so in one line instead.
int installSound(int digi, int midi);

}  // namespace platform
