/*
 * Tests the global `soundBank` against an in-memory Allegro data file that the fixture points
 * `gameData` at before `init`. Each sound slot entry is a WAV tone whose pitch identifies the
 * slot. The music entry holds a 2 s Ogg tone placed at `entry::kMusicOffset` inside a fixed frame.
 * `soundBank` and `gameData` are shared globals, reset in `SetUp` and cleared in `TearDown`.
 * Results are read back through the mixer's channel state and through `capture::listen`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Capture.h"
#include "TestImages.h"
#include "app/GameData.h"
#include "sound/Mixer.h"
#include "sound/Sample.h"
#include "sound/SoundBank.h"

using testimages::Bytes;

namespace {

constexpr int kEffectFrames = 13230;  // 0.6 s at 22050 Hz
constexpr double kMusicPitch = 441;

void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Gives each slot a pitch 10 Hz apart from its neighbours; slot 4 plays at 260 Hz and slot 9 at
// 310 Hz.
double effectPitch(int slot) { return 220 + 10 * slot; }

// The channels playing a slot.
std::vector<int> channelsOf(int slot) {
    // An idle channel reports a null sample, so without the null check an empty slot would match
    // every idle channel.
    std::vector<int> found;
    for (int ch = 0; ch < mixer::channelCount(); ch++)
        if (soundBank.sample[slot] && mixer::channelSample(ch) == soundBank.sample[slot])
            found.push_back(ch);
    return found;
}

int busyChannels() {
    int busy = 0;
    // `isPlaying` adds 1 for each busy channel and 0 for each idle one.
    for (int ch = 0; ch < mixer::channelCount(); ch++) busy += mixer::isPlaying(ch);
    return busy;
}

// A data file built in memory: every sound entry a short tone of its own
// pitch (WAV), the music a longer tone (Ogg) inside its 480-byte frame.
class SoundBankTest : public testing::Test {
protected:
    std::vector<Bytes> images;
    // The extra element holds the `DAT_END` marker that ends the list.
    DATAFILE files[entry::kCount + 1] = {};

    void SetUp() override {
        // Entries that are not sounds get 16 zero bytes.
        images.assign(entry::kCount, Bytes(16, 0));
        for (int slot = 0; slot < SoundBank::kSlots; slot++)
            images[entry::kSoundSlotEntry[slot]] =
                testimages::wave(16, 1, 22050, kEffectFrames, effectPitch(slot), 0.5);
        Bytes music(entry::kMusicOffset + entry::kMusicLength, 0);
        // Bytes before the offset are filled with 0x21 so that decoding only succeeds when the
        // loader starts at `kMusicOffset`; the zeros after the Ogg data fill the frame to
        // `kMusicLength`.
        std::fill(music.begin(), music.begin() + entry::kMusicOffset, 0x21);
        Bytes tone = testimages::ogg(1, 22050, 2 * 22050, kMusicPitch, 0.5);
        std::copy(tone.begin(), tone.end(), music.begin() + entry::kMusicOffset);
        images[entry::kMusic] = music;
        // A fresh bank drops state left by earlier tests, and mode 1 lets every slot play.
        soundBank = SoundBank();
        soundBank.mode = 1;
    }

    void load() {
        for (int i = 0; i < entry::kCount; i++)
            files[i] = DATAFILE{images[i].data(), DAT_DATA, static_cast<long>(images[i].size()), nullptr};
        files[entry::kCount].type = DAT_END;
        gameData = files;
        // `init` reads `gameData`, so it must be called after the pointer is set.
        soundBank.init();
    }

    void TearDown() override {
        soundBank.close();
        gameData = nullptr;
    }
};

}  // namespace

TEST_F(SoundBankTest, StartKeepsTheSavedModeAndLoadsEverySlot) {
    soundBank.mode = 2;
    soundBank.musicChannel = 7;
    load();
    EXPECT_EQ(soundBank.started, 1);
    EXPECT_EQ(soundBank.mode, 2);
    // `init` keeps the saved mode but resets the music channel to 0.
    EXPECT_EQ(soundBank.musicChannel, 0);
    for (int slot = 0; slot < SoundBank::kSlots; slot++) ASSERT_NE(soundBank.sample[slot], nullptr) << slot;
    // Slot 19 is the music: 2 × 22050 frames from the Ogg tone.
    EXPECT_EQ(soundBank.sample[19]->data->len, 2u * 22050);
    EXPECT_EQ(soundBank.sample[0]->data->len, static_cast<unsigned>(kEffectFrames));
    for (int slot = 0; slot < 25; slot++) {
        EXPECT_EQ(soundBank.sample[slot]->volume, 220) << slot;
        EXPECT_EQ(soundBank.sample[slot]->priority, 200) << slot;
    }
    EXPECT_EQ(soundBank.sample[25]->volume, 255);
    EXPECT_EQ(soundBank.sample[25]->priority, 128);
}

TEST_F(SoundBankTest, APlayedSlotSoundsAndModeOffStaysSilent) {
    load();
    soundBank.mode = 0;
    // In mode 0 no slot takes a channel and the output stays fully silent.
    for (int slot = 0; slot < SoundBank::kSlots; slot++) soundBank.play(slot, slot % 2);
    EXPECT_EQ(busyChannels(), 0);
    EXPECT_EQ(capture::peak(capture::listen(550).left), 0);

    soundBank.mode = 1;
    soundBank.play(4, 0);
    ASSERT_EQ(channelsOf(4).size(), 1u);
    capture::Stereo heard = capture::listen(550);
    EXPECT_GT(capture::rms(heard.left), 1500);
    EXPECT_NEAR(capture::pitch(heard.left), effectPitch(4), 3);
}

TEST_F(SoundBankTest, EffectsOnlyModeRefusesTheMusicAndTheJingle) {
    load();
    soundBank.mode = 2;
    // Mode 2 refuses slots 19 and 20, while the other slots still play.
    soundBank.play(19, 1);
    soundBank.play(20, 0);
    EXPECT_EQ(busyChannels(), 0);
    for (int slot : {0, 1, 18, 21, 25}) {
        soundBank.play(slot, 0);
        EXPECT_EQ(channelsOf(slot).size(), 1u) << slot;
    }
}

TEST_F(SoundBankTest, StopWorksInEveryModeOnEveryChannelOfTheSlot) {
    load();
    soundBank.play(1, 1);
    soundBank.play(1, 1);
    soundBank.play(2, 1);
    ASSERT_EQ(channelsOf(1).size(), 2u);
    soundBank.mode = 0;
    // `stop` still clears both channels of slot 1 in mode 0 and leaves slot 2 alone.
    soundBank.stop(1);
    EXPECT_TRUE(channelsOf(1).empty());
    EXPECT_EQ(channelsOf(2).size(), 1u);
    soundBank.stop(2);
    EXPECT_EQ(capture::peak(capture::listen(550).left), 0);
}

TEST_F(SoundBankTest, MusicRestartsFromItsStartOnTheFirstIdleChannel) {
    load();
    // Channels fill from 0, so the music lands on 1, between the two effects.
    soundBank.play(1, 1);  // channel 0
    soundBank.play(19, 1);
    soundBank.play(2, 1);  // channel 2
    EXPECT_EQ(soundBank.musicChannel, 1);
    EXPECT_EQ(channelsOf(19), std::vector<int>{1});
    wait(300);
    soundBank.stop(1);
    // The sound option switched to "music & sfx" while the music plays.
    soundBank.stop(19);
    // After channel 0 is freed, the music restarts on the lowest idle channel and `musicChannel`
    // follows it; a position under 2000 frames shows it started over.
    soundBank.play(19, 1);
    EXPECT_EQ(soundBank.musicChannel, 0);
    EXPECT_EQ(channelsOf(19), std::vector<int>{0});
    EXPECT_LT(mixer::channelPosition(0), 2000);
    EXPECT_EQ(channelsOf(2), std::vector<int>{2});
}

TEST_F(SoundBankTest, WithEveryChannelBusyTheMusicWaitsAndKeepsItsChannel) {
    load();
    soundBank.play(1, 1);
    soundBank.play(19, 1);
    ASSERT_EQ(soundBank.musicChannel, 1);
    soundBank.stop(19);
    // 31 more copies fill channels 1 to 31, so no channel is free for the music.
    for (int i = 0; i < 31; i++) soundBank.play(2, 1);
    ASSERT_EQ(busyChannels(), 32);
    soundBank.play(19, 1);
    EXPECT_TRUE(channelsOf(19).empty());
    // The old channel number is kept, so the call below changes whatever slot-2 copy sits on
    // channel 1.
    EXPECT_EQ(soundBank.musicChannel, 1);
    // The beer wobble then lands on whatever plays on that channel.
    soundBank.setChannel(soundBank.musicChannel, -1, -1, 20000, -1);
    EXPECT_EQ(mixer::frequency(1), 20000);
}

TEST_F(SoundBankTest, TheMineExplosionPlaysAtFullVolumeAndTheRestAt220) {
    load();
    for (int slot = 0; slot < SoundBank::kSlots; slot++) {
        soundBank.play(slot, 1);
        std::vector<int> on = channelsOf(slot);
        ASSERT_EQ(on.size(), 1u) << slot;
        EXPECT_EQ(mixer::volume(on[0]), slot == 25 ? 255 : 220) << slot;
        soundBank.stop(slot);
    }
    soundBank.play(25, 1);
    int mine = capture::peak(capture::listen(550).left);
    soundBank.stop(25);
    soundBank.play(24, 1);
    int beer = capture::peak(capture::listen(550).left);
    // The peaks should scale with the volumes: 220/255 ≈ 0.863.
    EXPECT_NEAR(double(beer) / mine, 220.0 / 255, 0.03);
}

TEST_F(SoundBankTest, SetChannelWithLoopZeroStillLoops) {
    load();
    soundBank.play(3, 0);
    soundBank.play(4, 0);
    int looped = channelsOf(3).at(0);
    int once = channelsOf(4).at(0);
    soundBank.setChannel(looped, -1, -1, -1, 0);
    // Slot 4 lasts 0.6 s, so a 900 ms wait ends it, while slot 3's channel is still playing.
    wait(900);
    EXPECT_TRUE(mixer::isPlaying(looped));
    EXPECT_FALSE(mixer::isPlaying(once));
}

TEST_F(SoundBankTest, BeerDetunesTheMusicAndTheResetRestoresIt) {
    load();
    // Slot 7 takes channel 0 so the music goes to 1; freeing 7 afterwards leaves the music alone.
    soundBank.play(7, 1);  // the music is not on channel 0
    soundBank.play(19, 1);
    soundBank.stop(7);
    const int music = soundBank.musicChannel;
    ASSERT_EQ(music, 1);
    capture::Stereo plain = capture::listen(550);
    EXPECT_NEAR(capture::pitch(plain.left), kMusicPitch, 4);
    EXPECT_NEAR(capture::rms(plain.left), capture::rms(plain.right), 100);

    // 22050 - 1500 = 20550 and 128 - 90 = 38, which moves the music left of centre 128 and lowers
    // 441 Hz to about 411 Hz.
    soundBank.setChannel(music, -1, 128 - 90, 22050 - 1500, -1);
    EXPECT_EQ(mixer::frequency(music), 20550);
    EXPECT_EQ(mixer::pan(music), 38);
    capture::Stereo wobbled = capture::listen(550);
    EXPECT_NEAR(capture::pitch(wobbled.left), kMusicPitch * 20550 / 22050, 4);
    EXPECT_GT(capture::rms(wobbled.left), 1.5 * capture::rms(wobbled.right));

    // The reset restores the rate 22050, pan 128 and volume 220 without stopping the music.
    soundBank.resetMusicChannel();
    EXPECT_EQ(mixer::frequency(music), 22050);
    EXPECT_EQ(mixer::pan(music), 128);
    EXPECT_EQ(mixer::volume(music), 220);
    capture::Stereo restored = capture::listen(550);
    EXPECT_NEAR(capture::pitch(restored.left), kMusicPitch, 4);
    EXPECT_NEAR(capture::rms(restored.left), capture::rms(restored.right), 100);
    EXPECT_TRUE(mixer::isPlaying(music));
}

TEST_F(SoundBankTest, SlotsStillPlayAfterTheDataFileIsGone) {
    load();
    // Overwriting and freeing the images after `init` shows that the bank keeps its own decoded
    // samples.
    for (Bytes& image : images) std::fill(image.begin(), image.end(), 0x55);
    images.clear();
    images.shrink_to_fit();
    gameData = nullptr;
    soundBank.play(19, 1);
    EXPECT_NEAR(capture::pitch(capture::listen(550).left), kMusicPitch, 4);
    soundBank.stop(19);
    soundBank.play(9, 0);
    EXPECT_NEAR(capture::pitch(capture::listen(550).left), effectPitch(9), 3);
}

TEST_F(SoundBankTest, DamagedEntriesGiveSilentSlotsWithoutACrash) {
    images[entry::kSoundSlotEntry[3]] = Bytes(300, 0xEE);
    images[entry::kSoundSlotEntry[5]] = Bytes();
    // At 1000 bytes the entry ends before `kMusicOffset`, so there is no music to decode.
    images[entry::kMusic].resize(1000);  // far shorter than the music's frame
    load();
    EXPECT_EQ(soundBank.sample[3], nullptr);
    EXPECT_EQ(soundBank.sample[5], nullptr);
    EXPECT_EQ(soundBank.sample[19], nullptr);
    EXPECT_NE(soundBank.sample[4], nullptr);
    for (int slot : {3, 5, 19}) {
        soundBank.play(slot, 1);
        soundBank.stop(slot);
    }
    EXPECT_EQ(busyChannels(), 0);
    // `musicChannel` is not playing any music here; these calls must still do no harm.
    soundBank.setChannel(soundBank.musicChannel, 100, 0, 30000, 0);
    soundBank.resetMusicChannel();
    soundBank.play(4, 0);
    EXPECT_EQ(channelsOf(4).size(), 1u);
}

TEST_F(SoundBankTest, NoDataFileLeavesEverySlotEmpty) {
    soundBank.init();  // gameData is null
    EXPECT_EQ(soundBank.started, 1);
    // Without a data file, `init` still counts as started, but every slot is empty and nothing
    // plays.
    for (Sample* s : soundBank.sample) EXPECT_EQ(s, nullptr);
    soundBank.play(0, 0);
    soundBank.play(19, 1);
    EXPECT_EQ(busyChannels(), 0);
}

// Run alone with an ALSA default device that cannot open.
TEST(SoundBankWithoutDevice, KeepsTheSavedModeAndPlaysNothing) {
    // The test needs the sound device to fail: `started` stays 0, no channels exist, and every
    // later call is a no-op that keeps mode 2.
    soundBank = SoundBank();
    soundBank.mode = 2;
    soundBank.init();
    EXPECT_EQ(soundBank.started, 0);
    EXPECT_EQ(soundBank.mode, 2);
    EXPECT_EQ(mixer::channelCount(), 0);
    for (int slot = 0; slot < SoundBank::kSlots; slot++) {
        soundBank.play(slot, 1);
        soundBank.stop(slot);
    }
    soundBank.setChannel(0, 100, 0, 30000, 0);
    soundBank.resetMusicChannel();
    soundBank.close();
    EXPECT_EQ(soundBank.mode, 2);
}
