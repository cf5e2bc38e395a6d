#include <allegro.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/KeyBindings.h"
#include "platform/web/Drivers.h"

extern "C" int wobbin_knows_key(const char* code);
extern "C" void wobbin_key(const char* code, int character, int down);

namespace {

// The page's keys are known by their place on the keyboard, the names of
// KeyboardEvent.code, as a desktop's scancodes are: a binding names the same
// key in any layout, by Allegro's name or the page's own.
TEST(WebKeyboard, KeysAreKnownByTheirPlaceAndBoundByEitherName) {
    // The page's own drivers, which the headless tests otherwise go without.
    SYSTEM_DRIVER* const headless = system_driver;
    system_driver = &system_web;
    ASSERT_EQ(install_timer(), 0);
    ASSERT_EQ(install_keyboard(), 0);
    const struct {
        const char* code;
        int scancode;
    } rows[] = {
        {"KeyW", KEY_W}, {"Digit1", KEY_1}, {"ArrowLeft", KEY_LEFT}, {"Enter", KEY_ENTER},
        {"NumpadEnter", KEY_ENTER_PAD}, {"Space", KEY_SPACE}, {"AltLeft", KEY_ALT}, {"Escape", KEY_ESC},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_TRUE(wobbin_knows_key(r.code));
        wobbin_key(r.code, 0, 1);
        EXPECT_TRUE(key[r.scancode]);
        wobbin_key(r.code, 0, 0);
        EXPECT_FALSE(key[r.scancode]);
        EXPECT_EQ(KeyBindings::keyNamed(r.code), r.scancode);
    }
    EXPECT_FALSE(wobbin_knows_key("MediaPlayPause"));
    EXPECT_FALSE(wobbin_knows_key(""));

    // What a key types reaches the keyboard buffer, as the name entry reads it.
    clear_keybuf();
    wobbin_key("KeyQ", 'q', 1);
    wobbin_key("KeyQ", 0, 0);
    ASSERT_TRUE(keypressed());
    int scancode = 0;
    EXPECT_EQ(ureadkey(&scancode), 'q');
    EXPECT_EQ(scancode, KEY_Q);

    KeyBindings keys;
    std::optional<std::string> names[KeyBindings::kActions];
    names[KeyBindings::UP] = "KeyW";
    names[KeyBindings::LEFT] = "a";
    EXPECT_TRUE(keys.bind(names).empty());
    EXPECT_EQ(keys.scancodes[KeyBindings::UP], KEY_W);
    EXPECT_EQ(keys.scancodes[KeyBindings::LEFT], KEY_A);
    remove_keyboard();
    remove_timer();
    system_driver = headless;
}

}  // namespace
