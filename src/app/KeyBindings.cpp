/*
 * Holds each action's default key and its name in the [keys] section, turns key names into
 * scancodes, and answers whether an action's key is down. bind starts every action from its
 * default, applies the names given, then undoes clashes one at a time until no two actions share a
 * key, keeping one message per ignored name. held asks input::altEnterHeld, so the ENTER of
 * Alt+Enter never counts as an action's key.
 */
#include "app/KeyBindings.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cctype>

#include "app/Input.h"

KeyBindings keyBindings;

namespace {
const struct {
    const char* configName;
    int scancode;
} kDefaults[KeyBindings::kActions] = {
    {"left", KEY_LEFT}, {"right", KEY_RIGHT}, {"up", KEY_UP},      {"down", KEY_DOWN},
    {"fire", KEY_SPACE}, {"start", KEY_ENTER}, {"leave", KEY_ESC}, {"screenshot", KEY_S},
};

// Case-blind, and only whole names match: "esc" matches "ESC", but "es" does not, because both
// strings must end at the same place.
bool sameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}
}  // namespace

const char* KeyBindings::configName(Action action) { return kDefaults[action].configName; }

const char* KeyBindings::keyName(int scancode) { return _keyboard_common_names[scancode]; }

int KeyBindings::keyNamed(const std::string& name) {
    // Scancode 0 is never tried, so 0 is free to mean that no key was named.
    for (int k = 1; k < KEY_MAX; k++)
        if (sameName(name, keyName(k))) return k;
    // The driver's names need a driver: the headless tests have none.
    if (keyboard_driver)
        for (int k = 1; k < KEY_MAX; k++)
            if (sameName(name, scancode_to_name(k))) return k;
    return 0;
}

KeyBindings::KeyBindings() {
    for (int a = 0; a < kActions; a++) scancodes[a] = kDefaults[a].scancode;
}

bool KeyBindings::held(Action action) const {
    const int k = scancodes[action];
    return key[k] && !(k == KEY_ENTER && input::altEnterHeld());
}

bool KeyBindings::keyIsFree(int scancode) const {
    for (int k : scancodes)
        if (k == scancode) return false;
    return true;
}

std::vector<std::string> KeyBindings::bind(const std::optional<std::string> (&names)[kActions]) {
    std::vector<std::string> ignored;
    bool given[kActions] = {};
    // Clearing given matters: an action set back to its default is treated like one never given,
    // so a later clash with it undoes the other action.
    const auto keep = [&](int a, const std::string& why) {
        const std::string action = kDefaults[a].configName;
        ignored.push_back("[keys] " + action + " = \"" + *names[a] + "\" " + why + "; " + action +
                          " stays on " + keyName(kDefaults[a].scancode));
        scancodes[a] = kDefaults[a].scancode;
        given[a] = false;
    };
    for (int a = 0; a < kActions; a++) {
        scancodes[a] = kDefaults[a].scancode;
        if (!names[a]) continue;
        const int k = keyNamed(*names[a]);
        if (k == 0) {
            keep(a, "names no key");
            continue;
        }
        scancodes[a] = k;
        given[a] = true;
    }
    // Two actions on one key: the later binding given goes back to its
    // default, which may clash in turn; the defaults never clash, so a
    // clash always has a given binding to undo.
    for (bool clashed = true; clashed;) {
        clashed = false;
        // After each undo the scan starts over, because a restored default can clash with a pair
        // already checked.
        for (int b = 0; b < kActions && !clashed; b++) {
            for (int a = 0; a < b && !clashed; a++) {
                if (scancodes[a] != scancodes[b]) continue;
                // Example: fire given "LEFT" while left keeps its default puts a = LEFT and b =
                // FIRE on one key; given[FIRE] is true, so fire goes back to SPACE. When both were
                // given, the later one, b, is undone.
                const int undone = given[b] ? b : a;
                const int other = undone == b ? a : b;
                keep(undone, std::string("clashes with ") + kDefaults[other].configName);
                clashed = true;
            }
        }
    }
    return ignored;
}
