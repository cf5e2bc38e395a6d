/*
 * Checks `decodeSampleImage` on WAV and Ogg images built in memory by `testimages`. Each decoded
 * Allegro `SAMPLE` has its bits, stereo flag, rate and length checked. Frames are converted to
 * signed 16-bit values with `valueAt` and compared against a sine from `expectedAt`, with a
 * tolerance for 8-bit steps and for lossy Ogg. Damaged, truncated or unknown images must give null
 * or at least not crash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestImages.h"
#include "sound/SampleImage.h"

using testimages::Bytes;

namespace {

SAMPLE* decode(const Bytes& image) {
    return decodeSampleImage(image.data(), static_cast<long>(image.size()));
}

// Value of frame f, channel c of an Allegro sample, as signed 16-bit.
int valueAt(const SAMPLE* s, int f, int c) {
    int channels = s->stereo ? 2 : 1;
    // 8-bit data is unsigned around 128, and multiplying by 256 puts it on the same scale as
    // 16-bit data.
    if (s->bits == 8) return (static_cast<const unsigned char*>(s->data)[f * channels + c] - 128) * 256;
    return static_cast<const unsigned short*>(s->data)[f * channels + c] - 0x8000;
}

int expectedAt(int f, int c, int rate, double hz, double amplitude) {
    // Channel 1 is expected inverted. At 441 Hz and a 22050 rate, frame 25 is a quarter period, so
    // the value is lround(0.5 × 32767) = 16384.
    return static_cast<int>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * f / rate))) *
           (c == 0 ? 1 : -1);
}

}  // namespace

TEST(SampleImage, WaveEveryLayoutDecodesToAllegrosUnsignedSamples) {
    struct Layout {
        int bits, channels, rate;
    };
    for (Layout l : {Layout{8, 1, 11025}, Layout{8, 2, 22050}, Layout{16, 1, 22050},
                     Layout{16, 2, 44100}}) {
        SCOPED_TRACE(testing::Message() << l.bits << " bit, " << l.channels << " channels");
        Bytes image = testimages::wave(l.bits, l.channels, l.rate, 500, 441, 0.5);
        SAMPLE* s = decode(image);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, l.bits);
        EXPECT_EQ(s->stereo != 0, l.channels == 2);
        EXPECT_EQ(s->freq, l.rate);
        EXPECT_EQ(s->len, 500u);
        // After scaling, one 8-bit step is 256, so 300 covers the quantisation error; 16-bit only
        // allows rounding.
        int tolerance = l.bits == 8 ? 300 : 1;
        for (int f : {0, 7, 123, 499})
            for (int c = 0; c < l.channels; c++)
                EXPECT_NEAR(valueAt(s, f, c), expectedAt(f, c, l.rate, 441, 0.5), tolerance)
                    << "frame " << f << " channel " << c;
        destroy_sample(s);
    }
}

TEST(SampleImage, WaveSkipsUnknownChunksAndOddPadding) {
    Bytes plain = testimages::wave(16, 1, 22050, 100, 441, 0.5);
    // The first 36 bytes are the RIFF header (12) and the fmt chunk (24), so the extra chunk goes
    // right before the data chunk.
    Bytes image(plain.begin(), plain.begin() + 36);
    // The LIST chunk declares 3 bytes, followed by one pad byte that RIFF requires to keep chunks
    // at even lengths; the decoder must skip both.
    const unsigned char extra[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    image.insert(image.end(), extra, extra + sizeof extra);
    image.insert(image.end(), plain.begin() + 36, plain.end());
    SAMPLE* s = decode(image);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->len, 100u);
    EXPECT_EQ(valueAt(s, 10, 0), expectedAt(10, 0, 22050, 441, 0.5));
    destroy_sample(s);
}

TEST(SampleImage, WaveCutShortKeepsTheWholeFramesItHas) {
    Bytes image = testimages::wave(16, 2, 22050, 100, 441, 0.5);
    // 44 header bytes plus 10 frames of 4 bytes (16-bit stereo) plus 3 stray bytes should decode
    // to exactly 10 frames.
    image.resize(44 + 10 * 4 + 3);
    SAMPLE* s = decode(image);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->len, 10u);
    destroy_sample(s);
}

TEST(SampleImage, OggDecodesWholeAtItsRateAndPitchEvenWhenPaddedWithZeros) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        Bytes image = testimages::ogg(channels, 22050, 22050, 441, 0.5);
        image.resize(image.size() + 40000, 0);  // the music entry pads its image so
        SAMPLE* s = decode(image);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, 16);
        EXPECT_EQ(s->stereo != 0, channels == 2);
        EXPECT_EQ(s->freq, 22050);
        EXPECT_EQ(s->len, 22050u);
        int crossings = 0, loudest = 0;
        // One second at 441 Hz gives about 441 rising crossings, and amplitude 0.5 gives a peak
        // near 16384.
        for (unsigned f = 1; f < s->len; f++) {
            if (valueAt(s, f - 1, 0) < 0 && valueAt(s, f, 0) >= 0) crossings++;
            loudest = std::max(loudest, std::abs(valueAt(s, f, 0)));
        }
        EXPECT_NEAR(crossings, 441, 3);
        EXPECT_NEAR(loudest, 16384, 2000);
        if (channels == 2) {
            // The second channel carries the negated tone; the wider 600 tolerance allows for
            // lossy coding.
            EXPECT_NEAR(valueAt(s, 1000, 1), -valueAt(s, 1000, 0), 600);
        }
        destroy_sample(s);
    }
}

TEST(SampleImage, DamagedOrUnknownImagesGiveNoSample) {
    const Bytes good = testimages::wave(16, 1, 22050, 100, 441, 0.5);
    auto damaged = [&](auto change) {
        Bytes image = good;
        change(image);
        return image;
    };
    // The offsets changed below are the standard WAV fields: 8 form type, 16 fmt size, 20 format,
    // 22 channels, 24 rate, 34 bits, 36 data chunk id.
    const Bytes cases[] = {
        Bytes(),
        Bytes{'R', 'I', 'F'},
        Bytes(good.begin(), good.begin() + 20),                        // header cut
        Bytes(good.begin(), good.begin() + 44),                        // no sound data
        damaged([](Bytes& b) { std::memcpy(&b[8], "WAVX", 4); }),      // not WAVE
        damaged([](Bytes& b) { testimages::putLe16(b, 20, 3); }),      // float, not PCM
        damaged([](Bytes& b) { testimages::putLe16(b, 22, 0); }),      // no channels
        damaged([](Bytes& b) { testimages::putLe16(b, 22, 6); }),      // six channels
        damaged([](Bytes& b) { testimages::putLe16(b, 34, 12); }),     // 12-bit
        damaged([](Bytes& b) { testimages::putLe32(b, 24, 0); }),      // no rate
        damaged([](Bytes& b) { testimages::putLe32(b, 16, 0x7FFFFFF0); }),  // fmt runs off
        damaged([](Bytes& b) { std::memcpy(&b[36], "junk", 4); }),     // no data chunk
        damaged([](Bytes& b) { std::memcpy(&b[0], "MThd", 4); }),      // unknown kind
        Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3},                // Ogg signature only
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(decode(cases[i]), nullptr);
    }
    EXPECT_EQ(decodeSampleImage(nullptr, 100), nullptr);
}

TEST(SampleImage, DamagedOggDoesNotCrash) {
    Bytes image = testimages::ogg(1, 22050, 22050, 441, 0.5);
    Bytes headersOnly(image.begin(), image.begin() + 200);
    EXPECT_EQ(decode(headersOnly), nullptr);
    Bytes cut(image.begin(), image.begin() + image.size() / 2);
    // A decoder may keep whole pages of a cut stream, so a result is allowed but must be shorter
    // than the full second.
    SAMPLE* half = decode(cut);  // the pages that are whole may still play
    if (half) {
        EXPECT_LT(half->len, 22050u);
        destroy_sample(half);
    }
    // Every 97th byte from offset 100 is flipped; the test only requires that decoding returns and
    // that any result can be destroyed.
    for (size_t at = 100; at < image.size(); at += 97) image[at] ^= 0x5A;
    SAMPLE* scrambled = decode(image);
    if (scrambled) destroy_sample(scrambled);
}
