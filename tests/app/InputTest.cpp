/*
 * Tests the input module's key waits by replacing key polling with a script: input::setScript
 * installs a callback that runs once per poll and writes Allegro's key array. EnterScript feeds
 * KEY_ENTER one state per poll and counts the polls. Its destructor removes the script and
 * releases the key. KeyScript, which drives several keys on given polls, makes a wait that
 * outlasts it throw a runtime_error.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Input.h"
#include "support/KeyScript.h"

namespace {

// Plays a script of ENTER states, one per poll, and counts the polls.
struct EnterScript {
    std::vector<int> states;
    size_t polls = 0;
    void install() {
        input::setScript([this] {
            // Past the end of states the key reads as released.
            key[KEY_ENTER] = polls < states.size() ? states[polls] : 0;
            polls++;
        });
    }
    ~EnterScript() {
        // An empty callback removes the script, so later tests poll normally.
        input::setScript({});
        key[KEY_ENTER] = 0;
    }
};

TEST(Input, FreshPressNeedsReleasePressRelease) {
    // Held at the start: its release does not count; a new press must follow.
    EnterScript s{{1, 1, 0, 0, 1, 1, 0}};
    key[KEY_ENTER] = 1;
    s.install();
    input::waitFreshPress(KeyBindings::START);
    EXPECT_EQ(s.polls, 7u);
}

TEST(Input, PressOrReleaseEndsOnTheReleaseOfAKeyAlreadyHeld) {
    EnterScript held{{1, 0}};
    key[KEY_ENTER] = 1;
    held.install();
    input::waitPressOrRelease(KeyBindings::START);
    EXPECT_EQ(held.polls, 2u);

    // Starting released, the press at poll 3 does not end the wait; the release at poll 5 does.
    EnterScript up{{0, 0, 1, 1, 0}};
    key[KEY_ENTER] = 0;
    up.install();
    input::waitPressOrRelease(KeyBindings::START);
    EXPECT_EQ(up.polls, 5u);

    // What runs meanwhile runs after every second poll: polls 2 and 4 of 5.
    EnterScript again{{0, 0, 1, 1, 0}};
    again.install();
    int runs = 0;
    input::waitPressOrRelease(KeyBindings::START, [&] { runs++; }, 2);
    EXPECT_EQ(again.polls, 5u);
    EXPECT_EQ(runs, 2);
}

TEST(Input, AWaitOutlastingItsKeyScriptFailsSoonAfterTheScriptsEnd) {
    constexpr int kNone = -1;
    struct Case {
        int lastStep;
        int end;
        int failingPoll;
    };
    // The throw comes kPollsAfterTheEnd + 1 polls after an explicit end() or, without one, after
    // the last step; an empty script throws at kPollsAfterTheEnd.
    const Case cases[] = {{10, kNone, 10 + KeyScript::kPollsAfterTheEnd + 1},
                          {10, 500, 500 + KeyScript::kPollsAfterTheEnd + 1},
                          {kNone, kNone, KeyScript::kPollsAfterTheEnd}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last step " << c.lastStep << " end " << c.end);
        KeyScript s;
        if (c.lastStep != kNone) s.up(c.lastStep, {KEY_X});
        if (c.end != kNone) s.end(c.end);
        s.install();
        // With ENTER held throughout, the wait can only stop when the script runs out.
        key[KEY_ENTER] = 1;  // never let go
        try {
            input::waitRelease(KeyBindings::START);
            ADD_FAILURE() << "the wait ended";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("the key script ran out"), std::string::npos);
        }
        EXPECT_EQ(s.polls, c.failingPoll);
        key[KEY_ENTER] = 0;
    }
}

}  // namespace
