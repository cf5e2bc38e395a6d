#include <gtest/gtest.h>

#include <allegro.h>

#include <vector>

#include "app/Input.h"

namespace {

// Plays a script of ENTER states, one per poll, and counts the polls.
struct EnterScript {
    std::vector<int> states;
    size_t polls = 0;
    void install() {
        input::setScript([this] {
            key[KEY_ENTER] = polls < states.size() ? states[polls] : 0;
            polls++;
        });
    }
    ~EnterScript() {
        input::setScript({});
        key[KEY_ENTER] = 0;
    }
};

TEST(Input, FreshPressNeedsReleasePressRelease) {
    // Held at the start: its release does not count; a new press must follow.
    EnterScript s{{1, 1, 0, 0, 1, 1, 0}};
    key[KEY_ENTER] = 1;
    s.install();
    input::waitFreshPress(KEY_ENTER);
    EXPECT_EQ(s.polls, 7u);
}

TEST(Input, PressOrReleaseEndsOnTheReleaseOfAKeyAlreadyHeld) {
    EnterScript held{{1, 0}};
    key[KEY_ENTER] = 1;
    held.install();
    input::waitPressOrRelease(KEY_ENTER);
    EXPECT_EQ(held.polls, 2u);

    EnterScript up{{0, 0, 1, 1, 0}};
    key[KEY_ENTER] = 0;
    up.install();
    input::waitPressOrRelease(KEY_ENTER);
    EXPECT_EQ(up.polls, 5u);
}

}  // namespace
