/*
 * Builds one tick's input from the bound keys and, when the joystick is reported present, the
 * first pad's two buttons and first stick's horizontal axis, each action becoming one bit.
 */
#include "play/TickInput.h"

#include <allegro.h>

#include "app/Game.h"
#include "app/KeyBindings.h"

TickInput TickInput::read() {
    // Any other value of joystickMissing makes every stick term read false, so only keys count.
    const bool stick = joystickMissing == 0;
    const JOYSTICK_INFO& pad = joy[0];
    const KeyBindings& keys = keyBindings;
    // Button 0 feeds both UP and BUTTON, so one press sets both bits.
    const bool button0 = stick && pad.button[0].b;
    const struct {
        bool held;
        Bit bit;
    } inputs[] = {
        {keys.held(KeyBindings::UP) || button0, UP},
        {keys.held(KeyBindings::DOWN) || (stick && pad.button[1].b), DOWN},
        {keys.held(KeyBindings::LEFT) || (stick && pad.stick[0].axis[0].d1), LEFT},
        {keys.held(KeyBindings::RIGHT) || (stick && pad.stick[0].axis[0].d2), RIGHT},
        {keys.held(KeyBindings::FIRE), FIRE},
        {key[KEY_D] && keys.keyIsFree(KEY_D), OUTLINE},
        {keys.held(KeyBindings::START), ENTER},
        {keys.held(KeyBindings::LEAVE), ESC},
        {button0, BUTTON},
    };
    TickInput input;
    for (const auto& i : inputs)
        if (i.held) input.bits |= i.bit;
    return input;
}
