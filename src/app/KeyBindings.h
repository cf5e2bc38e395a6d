#pragma once

#include <optional>
#include <string>
#include <vector>

// The keys of the player's actions: by default the arrow keys, Space, ENTER,
// ESC and S, or others from the [keys] section of the config file. Every
// screen reads these actions through here (play, the pause, the ready state,
// the menus and the waits); the name entry types with the keys themselves.
class KeyBindings {
public:
    enum Action { LEFT, RIGHT, UP, DOWN, FIRE, START, LEAVE, SCREENSHOT, kActions };

    // An action's entry in the [keys] section: "left", "start" ...
    static const char* configName(Action action);
    // Allegro's own name of a key, the same on every platform ("LEFT", "ESC").
    static const char* keyName(int scancode);
    // The key a name stands for: Allegro's own name, or the keyboard
    // driver's (scancode_to_name: "Return" or "a" under X11), in any case.
    // 0 when it names no key.
    static int keyNamed(const std::string& name);

    KeyBindings();

    // The action's key is down. The ENTER of Alt+Enter switches the screen
    // and is no ENTER.
    bool held(Action action) const;
    // No action has the key, so the debug keys (D, F) that a binding took
    // do not also outline or count frames.
    bool keyIsFree(int scancode) const;

    // Binds each action to the key named for it, if any. A name that names
    // no key, or a key another action has, is ignored and the default kept;
    // one line for each, to tell the player.
    std::vector<std::string> bind(const std::optional<std::string> (&names)[kActions]);

    int scancodes[kActions];
};

extern KeyBindings keyBindings;
