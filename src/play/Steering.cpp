#include "play/Steering.h"

#include <allegro.h>

#include "app/Game.h"

int readSteering() {
    const bool stick = joystickMissing == 0;
    const JOYSTICK_INFO& pad = joy[0];
    const bool up = key[KEY_UP] || (stick && pad.button[0].b);
    const bool down = key[KEY_DOWN] || (stick && pad.button[1].b);
    const bool left = key[KEY_LEFT] || (stick && pad.stick[0].axis[0].d1);
    const bool right = key[KEY_RIGHT] || (stick && pad.stick[0].axis[0].d2);
    int bits = 0;
    if (up)
        bits |= STEER_UP;
    else if (down)
        bits |= STEER_DOWN;
    if (left)
        bits |= STEER_LEFT;
    else if (right)
        bits |= STEER_RIGHT;
    return bits;
}
