/*
 * Exercises the mixer's channel calls while Allegro runs at 22050 Hz with 32 channels, which each
 * fixture test starts in `SetUp` and closes in `TearDown`. The tests play generated WAV tones
 * through `load`, then check channel state directly or check what was heard through
 * `capture::listen`. Waits are longer than the sounds so that driver latency does not decide the
 * result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Capture.h"
#include "TestImages.h"
#include "sound/Mixer.h"
#include "sound/Sample.h"

using testimages::Bytes;

namespace {

void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Sample* load(const Bytes& image) { return mixer::loadSample(image.data(), 0, static_cast<long>(image.size())); }

class MixerTest : public testing::Test {
protected:
    // If the start fails, the test stops here, so the rest of the test never runs against a mixer
    // that is not running.
    void SetUp() override { ASSERT_EQ(mixer::start(22050, 32), 1); }
    void TearDown() override { mixer::close(); }
};

}  // namespace

TEST_F(MixerTest, StartsWithTheChannelsAskedForAndMixesAtItsRate) {
    EXPECT_EQ(mixer::channelCount(), 32);
    EXPECT_EQ(get_mixer_frequency(), 22050);
    EXPECT_EQ(mixer::start(22050, 32), 1);  // already running: nothing changes
    EXPECT_EQ(mixer::channelCount(), 32);
}

TEST_F(MixerTest, AnySampleOnceEndsByItselfAndFreesItsChannel) {
    Sample* blip = load(testimages::wave(16, 1, 22050, 2205, 441, 0.5));  // 0.1 s
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(mixer::play(mixer::kAnyChannel, blip), 0);
    EXPECT_TRUE(mixer::isPlaying(0));
    EXPECT_EQ(mixer::channelSample(0), blip);
    EXPECT_EQ(mixer::play(mixer::kAnyChannel, blip), 1);  // channel 0 is busy
    // The 400 ms wait is well past the 0.1 s blip plus the driver's write-ahead, so both copies
    // have ended.
    wait(400);
    EXPECT_FALSE(mixer::isPlaying(0));
    EXPECT_FALSE(mixer::isPlaying(1));
    EXPECT_EQ(mixer::channelSample(0), nullptr);
    EXPECT_EQ(mixer::channelPosition(0), -1);
    EXPECT_EQ(mixer::play(mixer::kAnyChannel, blip), 0);  // finished channels are free again
}

TEST_F(MixerTest, PlayingOnAChannelReplacesWhatPlayedThere) {
    Sample* a = load(testimages::wave(16, 1, 22050, 22050, 441, 0.5));
    Sample* b = load(testimages::wave(16, 1, 22050, 22050, 300, 0.5));
    mixer::setSampleLoop(a, true);
    EXPECT_EQ(mixer::play(5, a), 5);
    wait(200);
    // 200 ms at 22050 Hz is about 4410 frames; the lower bound of 2000 leaves room for scheduling
    // delay.
    EXPECT_GT(mixer::channelPosition(5), 2000);
    EXPECT_EQ(mixer::play(5, b), 5);
    EXPECT_EQ(mixer::channelSample(5), b);
    // Replacing the sample restarts the position near zero instead of carrying over the old
    // position.
    EXPECT_LT(mixer::channelPosition(5), 1500);
    // With 32 channels the valid numbers are 0 to 31, so 32 is one past the end.
    EXPECT_EQ(mixer::play(32, a), -1);
    EXPECT_EQ(mixer::play(-7, a), -1);
}

TEST_F(MixerTest, WhenEveryChannelIsBusyOnlyAHigherPriorityTakesOne) {
    const Bytes image = testimages::wave(8, 1, 22050, 2000, 441, 0.5);
    Sample* busy = load(image);
    Sample* lesser = load(image);
    Sample* equal = load(image);
    Sample* higher = load(image);
    mixer::setSampleLoop(busy, true);
    mixer::setSampleLoop(lesser, true);
    mixer::setSampleDefaults(busy, -1, -1, -1, 200);
    mixer::setSampleDefaults(lesser, -1, -1, -1, 150);
    mixer::setSampleDefaults(equal, -1, -1, -1, 150);
    mixer::setSampleDefaults(higher, -1, -1, -1, 151);
    // Every channel gets the priority-200 sample except channel 9, whose 150 makes it the weakest
    // channel.
    for (int ch = 0; ch < 32; ch++) mixer::play(ch, ch == 9 ? lesser : busy);
    // A sample of equal priority 150 does not displace channel 9; only 151, one above it, does.
    EXPECT_EQ(mixer::play(mixer::kAnyChannel, equal), -1);
    EXPECT_EQ(mixer::play(mixer::kAnyChannel, higher), 9);
    EXPECT_EQ(mixer::channelSample(9), higher);
}

TEST_F(MixerTest, ChannelSettingsActOnThePlayingSound) {
    Sample* tone = load(testimages::wave(16, 1, 22050, 22050, 441, 0.5));
    mixer::setSampleLoop(tone, true);
    ASSERT_EQ(mixer::play(3, tone), 3);
    capture::Stereo centre = capture::listen(550);
    EXPECT_NEAR(capture::pitch(centre.left), 441, 5);
    EXPECT_NEAR(capture::rms(centre.left), capture::rms(centre.right), 100);

    // 33075 is 1.5 × 22050, so the 441 Hz tone should be heard at 661.5 Hz.
    mixer::setFrequency(3, 33075);
    mixer::setPan(3, 0);
    EXPECT_EQ(mixer::frequency(3), 33075);
    EXPECT_EQ(mixer::pan(3), 0);
    capture::Stereo left = capture::listen(550);
    EXPECT_NEAR(capture::pitch(left.left), 661.5, 6);
    // At pan 0 all of the sound goes to the left, so the left side is expected to be much louder
    // than its centred level.
    EXPECT_GT(capture::rms(left.left), 1.5 * capture::rms(centre.left));
    EXPECT_LT(capture::rms(left.right), 200);

    mixer::setVolume(3, 0);
    EXPECT_EQ(mixer::volume(3), 0);
    capture::Stereo quiet = capture::listen(550);
    EXPECT_LT(capture::peak(quiet.left), 100);
}

TEST_F(MixerTest, FrequencyIsRelativeToTheMixingRateForEverySample) {
    // A 44100 Hz sample played at "22050" keeps its own pitch.
    Sample* fine = load(testimages::wave(16, 1, 44100, 44100, 441, 0.5));
    mixer::setSampleLoop(fine, true);
    ASSERT_EQ(mixer::play(0, fine), 0);
    // The channel reports the mixing rate even though the sample's own rate is 44100.
    EXPECT_EQ(mixer::frequency(0), 22050);
    EXPECT_NEAR(capture::pitch(capture::listen(550).left), 441, 5);
    mixer::setFrequency(0, 11025);
    // Halving the reported frequency to 11025 halves the heard pitch to 220.5 Hz.
    EXPECT_NEAR(capture::pitch(capture::listen(550).left), 220.5, 4);
}

TEST_F(MixerTest, LoopCanBeSwitchedOnWhileASoundPlays) {
    Sample* once = load(testimages::wave(16, 1, 22050, 2205, 441, 0.5));
    mixer::play(0, once);
    mixer::play(1, once);
    // Only channel 1 is switched to looping, so only channel 1 should outlive its 0.1 s sample.
    mixer::setLoop(1, true);
    wait(400);
    EXPECT_FALSE(mixer::isPlaying(0));
    EXPECT_TRUE(mixer::isPlaying(1));
    mixer::setLoop(1, false);
    // Once looping is off, channel 1 ends within the 300 ms wait.
    wait(300);
    EXPECT_FALSE(mixer::isPlaying(1));
}

TEST_F(MixerTest, EveryCallAcceptsANullSampleAndStrangeChannels) {
    // 64 bytes of 0x7F match no known image kind, so loading gives a null sample.
    Bytes junk(64, 0x7F);
    Sample* none = mixer::loadSample(junk.data(), 0, 64);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(mixer::loadSample(nullptr, 0, 64), nullptr);
    EXPECT_EQ(mixer::loadSample(junk.data(), 0, 0), nullptr);
    mixer::setSampleDefaults(none, 22050, 220, 128, 200);
    mixer::setSampleLoop(none, true);
    EXPECT_EQ(mixer::play(mixer::kAnyChannel, none), -1);
    EXPECT_EQ(mixer::play(4, none), -1);
    // -1, 32 and 1000 are out of range, while 0 and 31 are valid but idle; every call must ignore
    // them all alike.
    for (int ch : {-1, 0, 31, 32, 1000}) {
        EXPECT_FALSE(mixer::isPlaying(ch));
        EXPECT_EQ(mixer::channelSample(ch), nullptr);
        mixer::setFrequency(ch, 20000);
        mixer::setPan(ch, 0);
        mixer::setVolume(ch, 10);
        mixer::setLoop(ch, true);
        mixer::stopChannel(ch);
        EXPECT_EQ(mixer::frequency(ch), -1);
    }
    // A peak below 1 means the output was exactly silent.
    EXPECT_LT(capture::peak(capture::listen(550).left), 1);
}

// This test uses no fixture, so the mixer is not running at first; loading fails until `start`,
// and a second `close` must be harmless.
TEST(MixerStopped, DoesNothingBeforeStartAndAfterClose) {
    EXPECT_EQ(mixer::channelCount(), 0);
    Bytes image = testimages::wave(16, 1, 22050, 100, 441, 0.5);
    EXPECT_EQ(load(image), nullptr);
    ASSERT_EQ(mixer::start(22050, 32), 1);
    Sample* tone = load(image);
    ASSERT_NE(tone, nullptr);
    mixer::setSampleLoop(tone, true);
    mixer::play(0, tone);
    mixer::close();
    EXPECT_EQ(mixer::channelCount(), 0);
    EXPECT_FALSE(mixer::isPlaying(0));
    mixer::setFrequency(0, 1000);
    mixer::stopChannel(0);
    mixer::close();
}
