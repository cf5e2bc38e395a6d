#include "app/FocusWatch.h"
#include "play/PlayFixture.h"
#include "play/PlayResult.h"
#include "play/PlayTape.h"
#include "support/KeyScript.h"

namespace {

class FocusLossTest : public PlayFixture {
protected:
    // The last mode set, whichever test made it, was long ago.
    void SetUp() override {
        PlayFixture::SetUp();
        FocusWatch::start();
        focusClockMs() += FocusWatch::kSettlingMs;
    }

    void TearDown() override {
        game.tape = nullptr;
        game.keepsFiles = true;
        FocusWatch::takeLoss();
        PlayFixture::TearDown();
    }

    // One pass of one tick; the polls it made: none without a pause, five
    // for a pause answered with ENTER at the fourth. The focus goes once
    // more while paused.
    int passPolls() {
        KeyScript player;
        player.everyPoll([] { pendingTicks = 1; })
            .at(1, [] { FocusWatch::lost(); })
            .down(3, {KEY_ENTER})
            .up(4, {KEY_ENTER})
            .install();
        pendingTicks = 1;
        EXPECT_EQ(game.playFrame(), PLAY_CONTINUE);
        return player.polls;
    }
};

TEST_F(FocusLossTest, TheKeyboardLostPausesAGameInPlayAndNothingElse) {
    struct Case {
        const char* what;
        int state;
        int polls;
    };
    for (const Case c : {Case{"intro", STATE_INTRO, 0}, Case{"ready", STATE_READY, 0},
                         Case{"playing", STATE_PLAYING, 5}}) {
        SCOPED_TRACE(c.what);
        // Recorded, to see what a recording holds.
        game.keepsFiles = false;
        PlayTape tape(PlayTape::kRecord, "unused.wbr");
        game.tape = &tape;
        game.startGame();
        game.state = c.state;
        FocusWatch::lost();
        EXPECT_EQ(passPolls(), c.polls);
        // Like a pause with ESC: the tick's input holds it, and the pause follows.
        ASSERT_EQ(tape.recording.runs.size(), 1u);
        EXPECT_EQ(tape.recording.runs[0].bits, c.polls ? TickInput::ESC : 0);
        EXPECT_EQ(tape.recording.events.size(), c.polls ? 1u : 0u);

        // Neither a loss outside play nor one during the pause is kept for later.
        game.state = STATE_PLAYING;
        EXPECT_EQ(passPolls(), 0);
        // Nor one the focus came back from before a tick took it.
        FocusWatch::lost();
        FocusWatch::regained();
        EXPECT_EQ(passPolls(), 0);
        game.tape = nullptr;
    }
}

TEST_F(FocusLossTest, ALossWithinTheSettlingTimeOfAModeSetIsNotThePlayers) {
    struct Case {
        double afterMs;
        int polls;
    };
    for (const Case c : {Case{0, 0}, Case{FocusWatch::kSettlingMs - 1, 0}, Case{FocusWatch::kSettlingMs, 5},
                         Case{FocusWatch::kSettlingMs * 10, 5}}) {
        SCOPED_TRACE(c.afterMs);
        startPlaying();
        FocusWatch::start();
        focusClockMs() += c.afterMs;
        FocusWatch::lost();
        EXPECT_EQ(passPolls(), c.polls);
    }
}

}  // namespace
