#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ConfigFile.h"
#include "app/KeyBindings.h"
#include "play/TickInput.h"

namespace {
namespace fs = std::filesystem;

class KeyBindingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        fs::remove(path);
        keyBindings = KeyBindings{};
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    }

    // The bindings a config file with this [keys] section gives, and the
    // lines said about it.
    std::vector<std::string> read(const std::string& section, KeyBindings& keys) {
        std::ofstream(path) << "[window]\nscale = 2\n\n[keys]\n" << section;
        return ConfigFile::readKeyBindings(path, keys);
    }

    std::string path = (fs::temp_directory_path() / ("wobbin_keys_" + std::to_string(getpid()) + ".cfg")).string();
};

TEST_F(KeyBindingsTest, NamedKeysBindAndBadOrClashingOnesKeepTheirDefaults) {
    using K = KeyBindings;
    const KeyBindings defaults;
    struct Case {
        const char* section;
        std::vector<std::pair<K::Action, int>> bound;  // beyond the defaults
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"", {}, {}},
        // Allegro's names, in any case.
        {"left = A\nright = d\nfire = lcontrol\nscreenshot = F12\n",
         {{K::LEFT, KEY_A}, {K::RIGHT, KEY_D}, {K::FIRE, KEY_LCONTROL}, {K::SCREENSHOT, KEY_F12}}, {}},
        {"start = ENTER PAD\nleave = Backspace\n", {{K::START, KEY_ENTER_PAD}, {K::LEAVE, KEY_BACKSPACE}}, {}},
        // An empty value is no binding.
        {"left = Foo\nup =\n", {}, {"[keys] left = \"Foo\" names no key; left stays on LEFT"}},
        {"fire = LEFT\n", {}, {"[keys] fire = \"LEFT\" clashes with left; fire stays on SPACE"}},
        // A swap is no clash.
        {"left = RIGHT\nright = LEFT\n", {{K::LEFT, KEY_RIGHT}, {K::RIGHT, KEY_LEFT}}, {}},
        // Of two bindings on one key the later goes; a moved default frees its key.
        {"up = W\ndown = W\nscreenshot = P\nleave = S\n",
         {{K::UP, KEY_W}, {K::SCREENSHOT, KEY_P}, {K::LEAVE, KEY_S}},
         {"[keys] down = \"W\" clashes with up; down stays on DOWN"}},
        // An undone binding's default can clash with a later one in turn.
        {"left = SPACE\nright = LEFT\n", {},
         {"[keys] left = \"SPACE\" clashes with fire; left stays on LEFT",
          "[keys] right = \"LEFT\" clashes with left; right stays on RIGHT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        KeyBindings keys;
        keys.scancodes[K::FIRE] = KEY_Q;  // a reading starts from the defaults
        EXPECT_EQ(read(c.section, keys), c.said);
        KeyBindings expected = defaults;
        for (const auto& [action, scancode] : c.bound) expected.scancodes[action] = scancode;
        for (int a = 0; a < K::kActions; a++) EXPECT_EQ(keys.scancodes[a], expected.scancodes[a]) << a;
    }
    KeyBindings keys;
    EXPECT_TRUE(ConfigFile::readKeyBindings("/nonexistent/wobbin.cfg", keys).empty());
    EXPECT_EQ(keys.scancodes[K::START], KEY_ENTER);
}

TEST_F(KeyBindingsTest, ActionsFollowTheirKeysAndTheEnterOfAltEnterIsNone) {
    const std::optional<std::string> names[KeyBindings::kActions] = {"A", "D", {}, {}, "LCONTROL"};
    ASSERT_TRUE(keyBindings.bind(names).empty());
    key[KEY_LEFT] = key[KEY_RIGHT] = key[KEY_SPACE] = 1;  // no longer theirs
    EXPECT_EQ(TickInput::read().bits, 0);
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    key[KEY_A] = key[KEY_D] = key[KEY_LCONTROL] = 1;
    EXPECT_EQ(TickInput::read().bits, TickInput::LEFT | TickInput::RIGHT | TickInput::FIRE);  // D outlines no more
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;

    key[KEY_ENTER] = 1;
    EXPECT_TRUE(keyBindings.held(KeyBindings::START));
    key[KEY_ALT] = 1;
    EXPECT_FALSE(keyBindings.held(KeyBindings::START));
    EXPECT_EQ(TickInput::read().bits, 0);
    key[KEY_ALT] = 0;
    key[KEY_ALTGR] = 1;
    EXPECT_FALSE(keyBindings.held(KeyBindings::START));
}

}  // namespace
