#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <emscripten.h>

#include "Drivers.h"

// The browser's game pads (the Gamepad API) as Allegro's joystick 0: the
// page reads the first pad connected at every wake of the game and hands
// it over (wobbin_pad); a poll copies it into joy[0]. There is always one
// joystick, centred and let go while no pad is connected, so a pad plugged
// in after the start is found.
namespace {
struct Pad {
    int x = 0, y = 0;  // -128..127
    bool buttons[2] = {};
} pad;

// Half way over, as Allegro's own drivers take a stick for the digital
// directions.
constexpr int kDigitalThreshold = 64;

void setAxis(JOYSTICK_AXIS_INFO& axis, int pos) {
    axis.pos = pos;
    axis.d1 = pos <= -kDigitalThreshold;
    axis.d2 = pos >= kDigitalThreshold;
}

int init() {
    num_joysticks = 1;
    JOYSTICK_INFO& j = joy[0];
    j.flags = JOYFLAG_DIGITAL | JOYFLAG_ANALOGUE | JOYFLAG_SIGNED;
    j.num_sticks = 1;
    j.num_buttons = 2;
    j.stick[0].flags = j.flags;
    j.stick[0].num_axis = 2;
    j.stick[0].name = "Stick";
    j.stick[0].axis[0].name = "X";
    j.stick[0].axis[1].name = "Y";
    j.button[0].name = "A";
    j.button[1].name = "B";
    return 0;
}

void shutDown() {}

int poll() {
    JOYSTICK_INFO& j = joy[0];
    setAxis(j.stick[0].axis[0], pad.x);
    setAxis(j.stick[0].axis[1], pad.y);
    for (int b = 0; b < 2; b++) j.button[b].b = pad.buttons[b];
    return 0;
}
}  // namespace

extern "C" JOYSTICK_DRIVER joystick_web = {
    JOYSTICK_WEB,
    empty_string,
    empty_string,
    "Game pad",
    init,
    shutDown,
    poll,
    nullptr,  // save_data
    nullptr,  // load_data
    nullptr,  // calibrate_name
    nullptr,  // calibrate
};

// The first pad connected, as the page reads it (a stick from -128 to 127,
// buttons 0 and 1), or none.
extern "C" EMSCRIPTEN_KEEPALIVE void wobbin_pad(int x, int y, int button0, int button1) {
    pad.x = x;
    pad.y = y;
    pad.buttons[0] = button0 != 0;
    pad.buttons[1] = button1 != 0;
}
