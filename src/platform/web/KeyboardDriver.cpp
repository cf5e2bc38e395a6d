#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <emscripten.h>

#include <cstring>

#include "Drivers.h"
#include "app/KeyBindings.h"

// Keys are known by their place on the keyboard (KeyboardEvent.code), as a
// desktop's scancodes are, so a binding names the same key in any layout.
// The page sends each press and release through wobbin_key, and the
// browser's own repeats of a held key as presses, as X11 does.
namespace {
const struct {
    const char* code;
    int scancode;
} kKeys[] = {
    {"KeyA", KEY_A}, {"KeyB", KEY_B}, {"KeyC", KEY_C}, {"KeyD", KEY_D}, {"KeyE", KEY_E},
    {"KeyF", KEY_F}, {"KeyG", KEY_G}, {"KeyH", KEY_H}, {"KeyI", KEY_I}, {"KeyJ", KEY_J},
    {"KeyK", KEY_K}, {"KeyL", KEY_L}, {"KeyM", KEY_M}, {"KeyN", KEY_N}, {"KeyO", KEY_O},
    {"KeyP", KEY_P}, {"KeyQ", KEY_Q}, {"KeyR", KEY_R}, {"KeyS", KEY_S}, {"KeyT", KEY_T},
    {"KeyU", KEY_U}, {"KeyV", KEY_V}, {"KeyW", KEY_W}, {"KeyX", KEY_X}, {"KeyY", KEY_Y},
    {"KeyZ", KEY_Z},
    {"Digit0", KEY_0}, {"Digit1", KEY_1}, {"Digit2", KEY_2}, {"Digit3", KEY_3}, {"Digit4", KEY_4},
    {"Digit5", KEY_5}, {"Digit6", KEY_6}, {"Digit7", KEY_7}, {"Digit8", KEY_8}, {"Digit9", KEY_9},
    {"Numpad0", KEY_0_PAD}, {"Numpad1", KEY_1_PAD}, {"Numpad2", KEY_2_PAD}, {"Numpad3", KEY_3_PAD},
    {"Numpad4", KEY_4_PAD}, {"Numpad5", KEY_5_PAD}, {"Numpad6", KEY_6_PAD}, {"Numpad7", KEY_7_PAD},
    {"Numpad8", KEY_8_PAD}, {"Numpad9", KEY_9_PAD},
    {"F1", KEY_F1}, {"F2", KEY_F2}, {"F3", KEY_F3}, {"F4", KEY_F4}, {"F5", KEY_F5}, {"F6", KEY_F6},
    {"F7", KEY_F7}, {"F8", KEY_F8}, {"F9", KEY_F9}, {"F10", KEY_F10}, {"F11", KEY_F11},
    {"F12", KEY_F12},
    {"Escape", KEY_ESC}, {"Backquote", KEY_TILDE}, {"Minus", KEY_MINUS}, {"Equal", KEY_EQUALS},
    {"Backspace", KEY_BACKSPACE}, {"Tab", KEY_TAB}, {"BracketLeft", KEY_OPENBRACE},
    {"BracketRight", KEY_CLOSEBRACE}, {"Enter", KEY_ENTER}, {"Semicolon", KEY_COLON},
    {"Quote", KEY_QUOTE}, {"Backslash", KEY_BACKSLASH}, {"IntlBackslash", KEY_BACKSLASH2},
    {"Comma", KEY_COMMA}, {"Period", KEY_STOP}, {"Slash", KEY_SLASH}, {"Space", KEY_SPACE},
    {"Insert", KEY_INSERT}, {"Delete", KEY_DEL}, {"Home", KEY_HOME}, {"End", KEY_END},
    {"PageUp", KEY_PGUP}, {"PageDown", KEY_PGDN}, {"ArrowLeft", KEY_LEFT}, {"ArrowRight", KEY_RIGHT},
    {"ArrowUp", KEY_UP}, {"ArrowDown", KEY_DOWN}, {"NumpadDivide", KEY_SLASH_PAD},
    {"NumpadMultiply", KEY_ASTERISK}, {"NumpadSubtract", KEY_MINUS_PAD}, {"NumpadAdd", KEY_PLUS_PAD},
    {"NumpadDecimal", KEY_DEL_PAD}, {"NumpadEnter", KEY_ENTER_PAD}, {"NumpadEqual", KEY_EQUALS_PAD},
    {"PrintScreen", KEY_PRTSCR}, {"Pause", KEY_PAUSE}, {"IntlRo", KEY_ABNT_C1}, {"IntlYen", KEY_YEN},
    {"KanaMode", KEY_KANA}, {"Convert", KEY_CONVERT}, {"NonConvert", KEY_NOCONVERT},
    {"ShiftLeft", KEY_LSHIFT}, {"ShiftRight", KEY_RSHIFT}, {"ControlLeft", KEY_LCONTROL},
    {"ControlRight", KEY_RCONTROL}, {"AltLeft", KEY_ALT}, {"AltRight", KEY_ALTGR},
    {"MetaLeft", KEY_LWIN}, {"MetaRight", KEY_RWIN}, {"ContextMenu", KEY_MENU},
    {"ScrollLock", KEY_SCRLOCK}, {"NumLock", KEY_NUMLOCK}, {"CapsLock", KEY_CAPSLOCK},
};

int scancodeOf(const char* code) {
    for (const auto& k : kKeys)
        if (std::strcmp(k.code, code) == 0) return k.scancode;
    return 0;
}

int init() { return 0; }
void shutDown() {}

const char* nameOf(int scancode) {
    for (const auto& k : kKeys)
        if (k.scancode == scancode) return k.code;
    return nullptr;
}
}  // namespace

extern "C" KEYBOARD_DRIVER keyboard_web = {
    KEYBOARD_WEB,
    empty_string,
    empty_string,
    "Page keyboard",
    FALSE,    // the browser repeats a held key itself
    init,
    shutDown,
    nullptr,  // poll
    nullptr,  // set_leds
    nullptr,  // set_rate
    nullptr,  // wait_for_input
    nullptr,  // stop_waiting_for_input
    nullptr,  // scancode_to_ascii
    nameOf,
};

// Whether the game knows the key: the page keeps such keys from the
// browser (no scrolling on the arrows, SPACE or ENTER).
extern "C" EMSCRIPTEN_KEEPALIVE int wobbin_knows_key(const char* code) { return scancodeOf(code) != 0; }

// A key of the page's keyboard went down (with the character it types, 0
// for none, -1 for a modifier) or up.
extern "C" EMSCRIPTEN_KEEPALIVE void wobbin_key(const char* code, int character, int down) {
    const int scancode = scancodeOf(code);
    if (!scancode || !keyboard_driver) return;
    if (down)
        _handle_key_press(character, scancode);
    else
        _handle_key_release(scancode);
}

// The page's key for an action of the game (KeyBindings::Action), as the
// player's bindings have it: the touch screen's buttons press these.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wobbin_action_key(int action) {
    if (action < 0 || action >= KeyBindings::kActions) return "";
    const char* code = nameOf(keyBindings.scancodes[action]);
    return code ? code : "";
}
