/*
 * Unit tests for the synthesis pieces behind the sound set: Track buffers with their mixing,
 * rotation, normalising and fades, the Envelope, oscillators, the state-variable low-pass filter,
 * the instrument voices, the sequencer's line builder, and the WAV and Ogg Vorbis encoders. Each
 * test builds small inputs by hand so results can be checked exactly or against tight bounds.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sounds/Envelope.h"
#include "sounds/Instruments.h"
#include "sounds/OggVorbis.h"
#include "sounds/Oscillators.h"
#include "sounds/Sequencer.h"
#include "sounds/StateVariableFilter.h"
#include "sounds/Track.h"
#include "sounds/WavFile.h"

namespace {

// Sample i holds the value i, so where a sample lands after mixing shows where it came from.
Track ramp(std::size_t n) {
    Track t;
    for (std::size_t i = 0; i < n; i++) t.samples.push_back(float(i));
    return t;
}

TEST(TrackTest, WrappedMixFoldsTheOverhangOntoTheStart) {
    Track loop;
    loop.samples.assign(10, 0.0f);
    Track note = ramp(6);  // 0..5, placed 3 samples before the end
    // At sample 7 with gain 2 the note becomes 0,2,4,6,8,10: samples 7..9 take 0,2,4 and the
    // overhang 6,8,10 wraps onto samples 0..2.
    loop.mixWrapped(note, 7.0 / Track::kRate, 2.0f);
    const std::vector<float> expected = {6, 8, 10, 0, 0, 0, 0, 0, 2, 4};
    EXPECT_EQ(loop.samples, expected);
    EXPECT_EQ(loop.size(), 10u);

    Track grown;
    // Plain mix grows the track instead: start 2 plus 6 samples gives length 8, ending on the
    // note's last value 5.
    grown.mix(note, 2.0 / Track::kRate);
    EXPECT_EQ(grown.size(), 8u);
    EXPECT_EQ(grown.samples[7], 5.0f);
}

TEST(TrackTest, RotationStartsAtTheQuietestEarlySampleAndKeepsTheLoop) {
    Track loop;
    loop.samples = {0.5f, -0.4f, 0.05f, 0.3f, 0.0f, 0.9f};
    // Among the first four samples, 0.05 at index 2 is quietest, so the buffer is rotated to start
    // there and all six samples keep their cyclic order.
    loop.rotateToQuietStart(4.0 / Track::kRate);  // looks at the first four only
    EXPECT_EQ(loop.samples, (std::vector<float>{0.05f, 0.3f, 0.0f, 0.9f, 0.5f, -0.4f}));
}

TEST(TrackTest, NormaliseAndFadesLandWhereAsked) {
    Track t(0.1);
    for (std::size_t i = 0; i < t.size(); i++) t.samples[i] = (i % 2 ? -2.0f : 1.0f);
    // Samples alternate 1 and -2, so the peak of 2 is scaled by 0.25: even samples become 0.25 and
    // odd ones -0.5.
    t.normalize(0.5f);
    float peak = 0.0f;
    for (float s : t.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_FLOAT_EQ(peak, 0.5f);
    t.fadeEdges(0.01, 0.01);
    EXPECT_EQ(t.samples.front(), 0.0f);
    EXPECT_EQ(t.samples.back(), 0.0f);
    const std::size_t mid = t.size() / 2;  // untouched by the fades
    EXPECT_FLOAT_EQ(t.samples[mid], mid % 2 ? -0.5f : 0.25f);

    Track silent(0.01);
    silent.normalize(0.7f);  // nothing to scale: must not divide by zero
    for (float s : silent.samples) EXPECT_EQ(s, 0.0f);
}

TEST(EnvelopeTest, RisesWithoutJumpsAndClosesToSilence) {
    const Envelope env{0.01, 0.1, 0.5, 0.05};
    // Each step between samples must stay within 0.02 and the level must reach zero at
    // length(gate), including when the gate ends before the 0.01 s attack.
    for (double gate : {0.004, 0.2}) {  // a gate shorter than the attack cuts it short
        EXPECT_EQ(env.level(0.0, gate), 0.0f);
        float previous = 0.0f;
        const double dt = 1.0 / Track::kRate;
        for (double t = 0.0; t < env.length(gate); t += dt) {
            const float level = env.level(t, gate);
            EXPECT_LE(std::fabs(level - previous), 0.02f) << "gate " << gate << " t " << t;
            previous = level;
        }
        EXPECT_NEAR(env.level(env.length(gate), gate), 0.0f, 1e-6f);
    }
    EXPECT_NEAR(env.level(0.9, 1.0), 0.5f, 0.001f);  // settled on the sustain level
}

TEST(OscillatorTest, PitchesAndWaveformsStayInRange) {
    // 69 gives 440 Hz and each 12 steps double the pitch, so 81 gives 880.
    EXPECT_DOUBLE_EQ(osc::noteHz(69), 440.0);
    EXPECT_NEAR(osc::noteHz(81), 880.0, 1e-9);
    EXPECT_NEAR(osc::noteHz(60), 261.6256, 1e-3);
    const double hz = 1234.5, dt = hz / Track::kRate;
    double sumSaw = 0.0, sumSquare = 0.0;
    const int n = Track::kRate;
    for (int i = 0; i < n; i++) {
        const double phase = hz * i / Track::kRate;
        const float s = osc::saw(phase, dt), q = osc::square(phase, dt), tr = osc::triangle(phase);
        ASSERT_LE(std::fabs(s), 1.0001f);
        ASSERT_LE(std::fabs(q), 1.0001f);
        ASSERT_LE(std::fabs(tr), 1.0001f);
        sumSaw += s;
        sumSquare += q;
    }
    EXPECT_NEAR(sumSaw / n, 0.0, 0.01);  // no DC offset to thump when a note starts
    EXPECT_NEAR(sumSquare / n, 0.0, 0.01);
}

// RMS gain measured only over the second quarter second, after the filter has settled; 60 Hz must
// pass near unity, 5000 Hz a decade above the 500 Hz cutoff must fall below 0.02.
TEST(FilterTest, LowPassKeepsTheBassAndDropsTheTreble) {
    auto gainAt = [](double hz) {
        StateVariableFilter lp;
        lp.set(500.0, 0.7);
        double in = 0.0, out = 0.0;
        for (int i = 0; i < Track::kRate / 2; i++) {
            const float x = osc::sine(hz * i / Track::kRate);
            lp.process(x);
            if (i > Track::kRate / 4) {
                in += x * x;
                out += lp.low * lp.low;
            }
        }
        return std::sqrt(out / in);
    };
    EXPECT_NEAR(gainAt(60.0), 1.0, 0.05);
    EXPECT_LT(gainAt(5000.0), 0.02);
    // A cutoff asked above what the rate can hold is limited, not unstable.
    StateVariableFilter wide;
    wide.set(40000.0, 0.5);
    // An input alternating at the Nyquist rate drives the 40 kHz setting, which must still give
    // finite output.
    for (int i = 0; i < 1000; i++) wide.process(i % 2 ? 1.0f : -1.0f);
    EXPECT_TRUE(std::isfinite(wide.low));
}

TEST(InstrumentTest, EveryNoteStartsAndEndsInSilence) {
    const instruments::Instrument all[] = {
        instruments::bell, instruments::pluck, instruments::brass, instruments::flute, instruments::pad,
        instruments::bass, instruments::chip,  instruments::kazoo, instruments::kick,  instruments::snare,
        instruments::hat};
    int index = 0;
    for (instruments::Instrument instrument : all) {
        // Every voice is tried at three pitches and two gates; each note must begin and end within
        // 1e-3 of silence.
        for (double hz : {55.0, 440.0, 2000.0}) {
            for (double gate : {0.01, 0.5}) {
                const Track note = instrument(hz, gate, 1.0f);
                ASSERT_GT(note.size(), 10u) << index;
                EXPECT_LT(std::fabs(note.samples.front()), 1e-3f) << index << " " << hz << " " << gate;
                EXPECT_LT(std::fabs(note.samples.back()), 1e-3f) << index << " " << hz << " " << gate;
                float peak = 0.0f;
                for (float s : note.samples) {
                    ASSERT_TRUE(std::isfinite(s)) << index;
                    peak = std::max(peak, std::fabs(s));
                }
                if (gate > 0.1) {  // a pad cut short is rightly near silent
                    EXPECT_GT(peak, 0.01f) << index;
                }
                EXPECT_LT(peak, 2.0f) << index;
            }
        }
        index++;
    }
}

TEST(SequencerTest, LinesTieAndRest) {
    // Steps are 0.5 beats from beat 8; -1 extends the previous note and 0 rests. A note lasts 0.9
    // of a step plus one step per tie: 60 gets 0.45 + 0.5, 64 with two ties 0.45 + 1.0, and the
    // rest puts 62 at 9.5.
    const std::vector<Note> notes = sequencer::line({60, -1, 0, 62, 64, -1, -1}, 0.5, 8.0, 0.7f);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 8.0);
    EXPECT_DOUBLE_EQ(notes[0].beats, 0.45 + 0.5);
    EXPECT_DOUBLE_EQ(notes[1].beat, 9.5);
    EXPECT_DOUBLE_EQ(notes[1].pitch, 62.0);
    EXPECT_DOUBLE_EQ(notes[2].beat, 10.0);
    EXPECT_DOUBLE_EQ(notes[2].beats, 0.45 + 1.0);
    EXPECT_FLOAT_EQ(notes[2].velocity, 0.7f);
}

TEST(WavTest, OutOfRangeSamplesAreClampedNotWrapped) {
    Track t;
    t.samples = {1.5f, -1.5f, 0.5f};
    const std::vector<std::uint8_t> bytes = wav::encode(t);
    ASSERT_EQ(bytes.size(), 44u + 6u);
    auto sample = [&](int i) { return std::int16_t(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)); };
    // 1.5 clamps to 32767 and -1.5 to -32767, keeping the scale symmetric; 0.5 × 32767 rounds to
    // 16384.
    EXPECT_EQ(sample(0), 32767);
    EXPECT_EQ(sample(1), -32767);
    EXPECT_EQ(sample(2), 16384);
}

TEST(OggVorbisTest, LowerQualityIsSmallerAndEncodingRepeats) {
    Track t(2.0);
    for (std::size_t i = 0; i < t.size(); i++)
        t.samples[i] = 0.5f * osc::sine(220.0 * i / Track::kRate) + 0.2f * osc::sine(1760.0 * i / Track::kRate);
    const std::vector<std::uint8_t> good = oggvorbis::encode(t, 0.6f);
    const std::vector<std::uint8_t> small = oggvorbis::encode(t, -0.1f);
    ASSERT_GT(good.size(), 0u);
    // Quality -0.1 must give a smaller stream than 0.6, and encoding the same track again must
    // give identical bytes.
    EXPECT_LT(small.size(), good.size());
    EXPECT_EQ(oggvorbis::encode(t, 0.6f), good);
}

}  // namespace
