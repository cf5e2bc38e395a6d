#include "play/TickInput.h"

#include <allegro.h>

#include "app/Game.h"

TickInput TickInput::read() {
    const bool stick = joystickMissing == 0;
    const JOYSTICK_INFO& pad = joy[0];
    const bool button0 = stick && pad.button[0].b;
    const struct {
        bool held;
        Bit bit;
    } inputs[] = {
        {key[KEY_UP] || button0, UP},
        {key[KEY_DOWN] || (stick && pad.button[1].b), DOWN},
        {key[KEY_LEFT] || (stick && pad.stick[0].axis[0].d1), LEFT},
        {key[KEY_RIGHT] || (stick && pad.stick[0].axis[0].d2), RIGHT},
        {key[KEY_SPACE] != 0, FIRE},
        {key[KEY_D] != 0, OUTLINE},
        {key[KEY_ENTER] != 0, ENTER},
        {key[KEY_ESC] != 0, ESC},
        {button0, BUTTON},
    };
    TickInput input;
    for (const auto& i : inputs)
        if (i.held) input.bits |= i.bit;
    return input;
}
