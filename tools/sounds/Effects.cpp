/*
 * Builds each of the game's sound effects as a Track of samples at Track::kRate. Some are
 * synthesised sample by sample, others are mixed from the shared instruments at time offsets in
 * seconds. The private helpers supply the recurring shapes: glideHz bends a frequency
 * exponentially, glide and noiseSweep put a gliding sine or filtered noise under an envelope,
 * struck sums decaying inharmonic partials, and chord stacks notes. Each noise generator here is
 * seeded with a constant, so its noise is the same on every call.
 */
#include "sounds/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sounds/Envelope.h"
#include "sounds/Instruments.h"
#include "sounds/Oscillators.h"
#include "sounds/Rng.h"
#include "sounds/Sequencer.h"
#include "sounds/StateVariableFilter.h"

namespace effects {
namespace {

using namespace instruments;

// Seconds per sample; every loop turns sample index i into time t = i * kDt.
constexpr double kDt = 1.0 / Track::kRate;

// Exponential glide from f0 to f1 over `seconds` (held at f1 afterwards).
double glideHz(double f0, double f1, double seconds, double t) {
    // The exponent runs from 0 to 1 and then stays clamped at 1. For example, 560 to 330 Hz over
    // 0.07 s gives 560 * (330/560)^0.5, about 430 Hz, at t = 0.035.
    return f0 * std::pow(f1 / f0, std::fmin(t, seconds) / seconds);
}

// A sine gliding from f0 to f1 under an envelope; the backbone of blips, pops and gulps.
Track glide(double f0, double f1, double seconds, const Envelope& env, double gate) {
    // Phase is summed sample by sample rather than computed as f * t, so a changing frequency
    // never makes the waveform jump.
    Track out(env.length(gate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        phase += glideHz(f0, f1, seconds, t) * kDt;
        out.samples[i] = env.level(t, gate) * osc::sine(phase);
    }
    return out;
}

// Noise through a band-pass whose centre glides from f0 to f1, under an envelope.
Track noiseSweep(double f0, double f1, double q, const Envelope& env, double gate, std::uint32_t seed) {
    Track out(env.length(gate));
    Rng rng(seed);
    StateVariableFilter bp;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The centre glides over the gate time, so it reaches f1 as the gate closes and stays
        // there for the rest of the sound.
        bp.set(glideHz(f0, f1, gate, t), q);
        bp.process(rng.bipolar());
        out.samples[i] = env.level(t, gate) * bp.band;
    }
    return out;
}

// Inharmonic partials with their own decays: the body of clangs and gongs.
struct Partial { double ratio, gain, decay; };
Track struck(double hz, const std::vector<Partial>& partials, double seconds, double bendDown) {
    Track out(seconds);
    for (const Partial& p : partials) {
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); i++) {
            const double t = i * kDt;
            // Struck metal sounds a touch sharp at first and settles.
            phase += hz * p.ratio * (1.0 + bendDown * std::exp(-t / 0.08)) * kDt;
            out.samples[i] += float(p.gain * std::exp(-t / p.decay)) * osc::sine(phase);
        }
    }
    // The gate of 0.7 * seconds and the last value of 0.3 * seconds add up to the buffer's length;
    // for the clang that is 0.63 + 0.27 = 0.9 s.
    const Envelope env{0.002, 100.0, 1.0, seconds * 0.3};
    for (std::size_t i = 0; i < out.size(); i++) out.samples[i] *= env.level(i * kDt, seconds * 0.7);
    return out;
}

// Brass with a deep pitch wobble, for the big, slightly ridiculous fanfare.
Track wobblyTuba(double hz, double gate, float velocity) {
    const Envelope env{0.05, 0.4, 0.8, 0.2};
    Track out(env.length(gate));
    StateVariableFilter lp;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // A 6 Hz vibrato of plus or minus 3% around hz.
        const double f = hz * (1.0 + 0.03 * std::sin(2.0 * M_PI * 6.0 * t));
        phase += f * kDt;
        // The filter breathes with the wobble: a "wah" on every cycle.
        lp.set(hz * (2.5 + 1.5 * std::sin(2.0 * M_PI * 6.0 * t)), 1.2);
        lp.process(osc::saw(phase, f * kDt));
        out.samples[i] = velocity * env.level(t, gate) * lp.low;
    }
    return out;
}

Track chord(Instrument instrument, const std::vector<int>& pitches, double gate, float velocity) {
    Track out;
    // Each pitch is rendered on its own and summed from time 0; an empty list leaves the Track as
    // default-constructed.
    for (int p : pitches) out.mix(instrument(osc::noteHz(p), gate, velocity), 0.0);
    return out;
}

}  // namespace

Track readyChime() {
    Track out;
    out.mix(bell(osc::noteHz(79), 0.5, 0.8f), 0.0);
    // The second and third bells both enter 0.13 s after the first.
    out.mix(bell(osc::noteHz(84), 0.7, 1.0f), 0.13);
    out.mix(bell(osc::noteHz(72), 0.7, 0.3f), 0.13);
    return out;
}

Track perfectCheckpoint() {
    Track out;
    const int arpeggio[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; i++) {
        const double at = i * 0.065;
        out.mix(pluck(osc::noteHz(arpeggio[i]), 0.12, 0.7f), at);
        // The pluck and the bell sound each note together, 65 ms apart; only the sixth bell (i ==
        // 5) rings 0.5 s.
        out.mix(bell(osc::noteHz(arpeggio[i]), i == 5 ? 0.5 : 0.15, 0.5f), at);
    }
    return out;
}

Track softBlip() {
    // Neutral enough to mean both "ouch" in play and "moved" in the menu.
    Track out = glide(560.0, 330.0, 0.07, Envelope{0.003, 0.03, 0.0, 0.02}, 0.08);
    // The body glides at exactly half the top voice's frequencies (280 = 560/2, 165 = 330/2) and
    // is mixed at 0.6.
    Track body = glide(280.0, 165.0, 0.07, Envelope{0.003, 0.04, 0.0, 0.02}, 0.08);
    out.mix(body, 0.0, 0.6f);
    return out;
}

Track pop() {
    Track out = glide(380.0, 1250.0, 0.06, Envelope{0.0015, 0.035, 0.0, 0.02}, 0.07);
    // A 10 ms burst of falling noise at half gain gives the pop its click.
    out.mix(noiseSweep(2500.0, 1200.0, 1.0, Envelope{0.001, 0.006, 0.0, 0.005}, 0.01, 0x909), 0.0, 0.5f);
    return out;
}

Track blackStarfish() {
    // Two voices a little out of tune with each other: the beating says "not good".
    const Envelope env{0.01, 0.4, 0.4, 0.25};
    const double gate = 0.5;
    Track out(env.length(gate));
    StateVariableFilter lp;
    lp.set(500.0, 1.5);
    double a = 0.0, b = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // A 7 Hz wobble of up to 5%, fading with a 0.3 s time constant.
        const double wobble = 1.0 + 0.05 * std::exp(-t / 0.3) * std::sin(2.0 * M_PI * 7.0 * t);
        const double f = glideHz(160.0, 82.0, 0.45, t) * wobble;
        a += f * kDt;
        // The second voice runs 2.5% sharp, so it beats about 4 Hz against the first at 160 Hz and
        // about 2 Hz at 82 Hz.
        b += f * 1.025 * kDt;
        // Only the detuned saw goes through the 500 Hz low-pass; the sine stays unfiltered.
        lp.process(0.5f * osc::saw(b, f * kDt));
        out.samples[i] = env.level(t, gate) * (osc::sine(a) + lp.low);
    }
    return out;
}

Track barrelClang() {
    // Pairing the 1.004 partial with the fundamental at 410 Hz gives a beat of about 1.6 Hz.
    Track out = struck(410.0,
                       {{1.0, 1.0, 0.45}, {1.0 * 1.004, 0.6, 0.4}, {1.58, 0.7, 0.3}, {2.33, 0.55, 0.25},
                        {2.76, 0.5, 0.2}, {3.91, 0.35, 0.12}, {5.4, 0.25, 0.08}, {6.8, 0.15, 0.05}},
                       0.9, 0.01);
    out.mix(noiseSweep(3200.0, 2000.0, 1.5, Envelope{0.001, 0.02, 0.0, 0.02}, 0.04, 0xC1A9), 0.0, 1.2f);
    return out;
}

Track blorp() {
    // A bubble's resonance rises as it closes; two of them, the second smaller.
    Track out = glide(230.0, 720.0, 0.08, Envelope{0.003, 0.05, 0.0, 0.03}, 0.09);
    out.mix(glide(420.0, 1100.0, 0.05, Envelope{0.002, 0.03, 0.0, 0.02}, 0.05), 0.075, 0.6f);
    return out;
}

Track gameOver() {
    Track out;
    const int fall[] = {67, 66, 65};
    // The notes 67, 66 and 65 enter at 0, 0.4 and 0.8 s; the synthesised 64 below continues the
    // fall at 1.2 s.
    for (int i = 0; i < 3; i++) out.mix(brass(osc::noteHz(fall[i]), 0.33, 0.8f), i * 0.4);
    // The last note sags and wobbles like a tired trombone.
    const Envelope env{0.04, 0.5, 0.8, 0.35};
    const double gate = 0.95;
    Track last(env.length(gate));
    StateVariableFilter lp;
    double phase = 0.0;
    for (std::size_t i = 0; i < last.size(); i++) {
        const double t = i * kDt;
        // The pitch sags by up to 3% over 1.1 s, while a 4.5 Hz vibrato grows to 2% depth over the
        // first 0.4 s.
        const double f = osc::noteHz(64) * (1.0 - 0.03 * std::fmin(1.0, t / 1.1)) *
                         (1.0 + 0.02 * std::fmin(1.0, t / 0.4) * std::sin(2.0 * M_PI * 4.5 * t));
        phase += f * kDt;
        // The cutoff falls from 4.5 to 1.5 times the note with a 0.5 s time constant, so the tone
        // darkens as it sags.
        lp.set(osc::noteHz(64) * (1.5 + 3.0 * std::exp(-t / 0.5)), 0.8);
        lp.process(osc::saw(phase, f * kDt));
        last.samples[i] = 0.56f * env.level(t, gate) * lp.low;
    }
    out.mix(last, 1.2);
    // The pad lies under the first three notes and the bass under the last.
    out.mix(pad(osc::noteHz(48), 1.2, 0.5f), 0.0);
    out.mix(bass(osc::noteHz(36), 0.8, 0.4f), 1.2);
    return out;
}

Track endCheer() {
    Track out;
    out.mix(chord(brass, {60, 64, 67}, 0.1, 0.7f), 0.0);
    out.mix(chord(brass, {60, 64, 67}, 0.1, 0.7f), 0.16);
    // Two short stabs 0.16 s apart, then the held chord at 0.32 s, where the bass, kick and noise
    // swell also land.
    out.mix(chord(brass, {67, 72, 76, 79}, 0.85, 0.9f), 0.32);
    out.mix(bass(osc::noteHz(48), 0.85, 0.8f), 0.32);
    out.mix(kick(0, 0, 0.8f), 0.32);
    out.mix(noiseSweep(4000.0, 9000.0, 0.7, Envelope{0.2, 0.3, 0.2, 0.4}, 0.7, 0xC4EE), 0.32, 0.35f);
    const int sparkle[] = {84, 88, 91, 96};
    // Bells at 0.40, 0.47, 0.54 and 0.61 s, on top of the held chord.
    for (int i = 0; i < 4; i++) out.mix(bell(osc::noteHz(sparkle[i]), 0.2, 0.35f), 0.4 + i * 0.07);
    return out;
}

Track introPbbt() {
    // A short flapping buzz: a low saw chopped by an uneven flutter, then a little pop.
    const Envelope env{0.01, 0.2, 0.7, 0.06};
    const double gate = 0.3;
    Track out(env.length(gate));
    Rng rng(0xFA27);
    StateVariableFilter lp, flutter;
    // Noise through a 30 Hz low-pass gives a slow, random flutter.
    flutter.set(30.0, 0.7);
    lp.set(700.0, 1.0);
    double phase = 0.0, flap = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        const double f = glideHz(105.0, 72.0, gate, t);
        phase += f * kDt;
        flap += (28.0 + 6.0 * std::sin(2.0 * M_PI * 3.0 * t)) * kDt;
        flutter.process(rng.bipolar());
        // flap runs at 28 Hz plus or minus 6 Hz, changing three times a second; together with the
        // noise flutter this chops the saw unevenly.
        const float chop = 0.6f + 0.4f * osc::sine(flap) + 2.0f * flutter.low;
        lp.process(osc::saw(phase, f * kDt) * chop);
        out.samples[i] = env.level(t, gate) * lp.low;
    }
    // The pop starts at 0.36 s, the gate of 0.3 plus the envelope's last value of 0.06.
    out.mix(glide(300.0, 900.0, 0.04, Envelope{0.002, 0.025, 0.0, 0.015}, 0.04), 0.36, 0.5f);
    return out;
}

Track yellowZap() {
    Track out = noiseSweep(500.0, 7000.0, 1.8, Envelope{0.01, 0.25, 0.3, 0.15}, 0.32, 0x7E11);
    out.mix(glide(300.0, 2400.0, 0.3, Envelope{0.01, 0.15, 0.3, 0.12}, 0.3), 0.0, 0.25f);
    const int shimmer[] = {96, 100, 103};
    // The shimmer bells enter at 0.25, 0.29 and 0.33 s, near the end of the 0.32 s sweep gate.
    for (int i = 0; i < 3; i++) out.mix(bell(osc::noteHz(shimmer[i]), 0.1, 0.25f), 0.25 + i * 0.04);
    return out;
}

Track nameEntryJingle() {
    Track out;
    const double bpm = 170.0;
    // The two melody calls differ only in instrument and in the line's last argument (0.9 against
    // 0.4); the bass line shares their rhythm at 170 bpm.
    sequencer::play(out, sequencer::line({72, 76, 79, 76, 84, -1, -1, 0}, 0.5, 0.0, 0.9f), bpm, pluck, 1.0f,
                    false);
    sequencer::play(out, sequencer::line({72, 76, 79, 76, 84, -1, -1, 0}, 0.5, 0.0, 0.4f), bpm, bell, 1.0f,
                    false);
    sequencer::play(out, sequencer::line({48, 0, 55, 0, 60, -1, -1, 0}, 0.5, 0.0, 0.6f), bpm, bass, 1.0f, false);
    return out;
}

Track comboArpeggio() {
    Track out;
    const int rise[] = {72, 76, 79, 84, 88, 91, 96};
    // Seven notes 55 ms apart, with velocity rising from 0.7 to 0.94; the closing chords follow at
    // 0.4 s, after the last note at 0.33 s.
    for (int i = 0; i < 7; i++) out.mix(chip(osc::noteHz(rise[i]), 0.05, 0.7f + 0.04f * i), i * 0.055);
    out.mix(chord(chip, {84, 88, 91}, 0.35, 0.6f), 0.4);
    out.mix(chord(brass, {72, 76, 79}, 0.35, 0.5f), 0.4);
    return out;
}

Track martialArtsGong() {
    // Like barrelClang but lower and longer: twelve partials at 98 Hz, 1.5 s long, starting 2%
    // sharp.
    Track out = struck(98.0,
                       {{1.0, 1.0, 1.2}, {1.47, 0.7, 1.0}, {2.09, 0.6, 0.8}, {2.56, 0.45, 0.6},
                        {3.12, 0.35, 0.45}, {3.9, 0.25, 0.3}, {4.7, 0.2, 0.25}, {6.3, 0.12, 0.15},
                        {8.1, 0.08, 0.4}, {10.3, 0.05, 0.3}, {12.7, 0.04, 0.25}, {15.2, 0.03, 0.2}},
                       1.5, 0.02);
    out.mix(kick(0, 0, 0.9f), 0.0);
    out.mix(noiseSweep(1800.0, 600.0, 0.8, Envelope{0.001, 0.05, 0.0, 0.05}, 0.1, 0x60C6), 0.0, 0.6f);
    return out;
}

Track kingFanfare() {
    Track out;
    const double t3 = 0.11;  // triplet pickup
    // Three pickup notes, each 80% of t3 long, so a gap separates them; the chord lands on the
    // fourth beat at 0.33 s.
    for (int i = 0; i < 3; i++) out.mix(brass(osc::noteHz(67), t3 * 0.8, 0.75f), i * t3);
    out.mix(chord(brass, {60, 64, 67, 72}, 0.95, 0.9f), 3 * t3);
    out.mix(bass(osc::noteHz(36), 0.95, 0.8f), 3 * t3);
    out.mix(kick(0, 0, 0.7f), 3 * t3);
    out.mix(bell(osc::noteHz(84), 0.6, 0.3f), 3 * t3);
    return out;
}

Track bigBoyFanfare() {
    Track out;
    const double t3 = 0.13;
    // The same pickup shape as kingFanfare with t3 = 0.13, so the low hit lands at 0.39 s.
    for (int i = 0; i < 3; i++) out.mix(wobblyTuba(osc::noteHz(43), t3 * 0.8, 0.8f), i * t3);
    out.mix(wobblyTuba(osc::noteHz(36), 0.95, 1.0f), 3 * t3);
    out.mix(wobblyTuba(osc::noteHz(43), 0.95, 0.6f), 3 * t3);
    out.mix(bass(osc::noteHz(36), 0.95, 0.6f), 3 * t3);
    out.mix(kick(0, 0, 0.8f), 3 * t3);
    return out;
}

Track captainPlanetFanfare() {
    Track out;
    const int rise[] = {79, 81, 83, 86, 88, 91};
    for (int i = 0; i < 6; i++) {
        out.mix(chip(osc::noteHz(rise[i]), 0.06, 0.6f), i * 0.06);
        // Each rising note is doubled 12 semitones lower by a pluck.
        out.mix(pluck(osc::noteHz(rise[i] - 12), 0.06, 0.5f), i * 0.06);
    }
    // A slightly detuned pair on the last chord gives it an open, airy shimmer.
    out.mix(chord(pluck, {67, 71, 74, 79}, 0.6, 0.6f), 0.38);
    out.mix(chord(bell, {91, 95}, 0.5, 0.3f), 0.38);
    // The pitch 91.1 sits a tenth of a semitone above the bell's 91.
    out.mix(chip(osc::noteHz(91.1), 0.5, 0.35f), 0.38);
    out.mix(bass(osc::noteHz(43), 0.6, 0.6f), 0.38);
    return out;
}

Track opportunitySparkle() {
    // This is a starting length only; notes mixed past 0.2 s extend the Track.
    Track out(0.2);
    Rng rng(0x5BA4C);
    const int pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100, 103};
    for (int i = 0; i < 10; i++) {
        // Notes fall 75 ms apart, each with up to 20 ms of random delay.
        const double at = i * 0.075 + 0.02 * rng.unit();
        // Integer division climbs the scale: i = 5 gives 40/9 = 4, plus a random step, so index 4
        // or 5; min keeps i = 9 within the nine notes.
        const int step = std::min(8, i * 8 / 9 + int(rng.unit() * 2.0f));
        out.mix(bell(osc::noteHz(pentatonic[step]), 0.15, 0.8f - 0.05f * i), at);
    }
    out.mix(noiseSweep(6000.0, 9000.0, 0.8, Envelope{0.15, 0.3, 0.3, 0.3}, 0.6, 0x5BA), 0.0, 0.15f);
    return out;
}

Track powerWhoosh() {
    Track out = noiseSweep(300.0, 4200.0, 2.2, Envelope{0.06, 0.4, 0.6, 0.15}, 0.45, 0xB10E);
    // The same envelope and 0.45 s gate as the noise layer, so both layers are the same length.
    const Envelope env{0.06, 0.4, 0.6, 0.15};
    Track rise(env.length(0.45));
    double phase = 0.0;
    for (std::size_t i = 0; i < rise.size(); i++) {
        const double t = i * kDt;
        phase += glideHz(200.0, 1100.0, 0.45, t) * kDt;
        // The tremolo swings the level between 0.5 and 1.0.
        const float tremolo = 0.75f + 0.25f * osc::sine(20.0 * t);
        rise.samples[i] = env.level(t, 0.45) * tremolo * osc::triangle(phase);
    }
    out.mix(rise, 0.0, 0.3f);
    return out;
}

Track laserPew() {
    const Envelope env{0.002, 0.06, 0.0, 0.03};
    const double gate = 0.13;
    Track out(env.length(gate));
    StateVariableFilter lp;
    lp.set(4500.0, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The glide lasts exactly the gate, from 1700 down to 330 Hz; the 4500 Hz low-pass rounds
        // off the square's edges.
        const double f = glideHz(1700.0, 330.0, gate, t);
        phase += f * kDt;
        lp.process(osc::square(phase, f * kDt, 0.5));
        out.samples[i] = env.level(t, gate) * lp.low;
    }
    return out;
}

Track beerPsshtGulp() {
    // The can: a hiss that opens bright and dulls as the pressure goes.
    const Envelope hissEnv{0.004, 0.12, 0.15, 0.1};
    Track out(hissEnv.length(0.28));
    Rng rng(0xBEE2);
    StateVariableFilter hp;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The high-pass cutoff falls from 5500 to 2500 Hz over 0.3 s, which dulls the hiss.
        hp.set(glideHz(5500.0, 2500.0, 0.3, t), 0.7);
        hp.process(rng.bipolar());
        out.samples[i] = hissEnv.level(t, 0.28) * hp.high;
    }
    // Two swallows: a low, wet downward glide each.
    for (int i = 0; i < 2; i++)
        out.mix(glide(330.0 - 30.0 * i, 130.0, 0.09, Envelope{0.006, 0.05, 0.0, 0.03}, 0.1), 0.45 + 0.22 * i,
                1.6f);
    return out;
}

Track mineBoom() {
    const double seconds = 1.5;
    Track out(seconds);
    Rng rng(0xB00E);
    StateVariableFilter lp;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        phase += glideHz(110.0, 32.0, 0.5, t) * kDt;
        // A 3 ms ramp, so the blast does not start on a click.
        const double attack = std::fmin(1.0, t / 0.003);
        const float thump = float(std::exp(-t / 0.35)) * osc::sine(phase);
        lp.set(glideHz(3500.0, 120.0, 1.2, t), 0.7);
        lp.process(rng.bipolar());
        const float rumble = float(std::exp(-t / 0.4)) * lp.low;
        // Gentle saturation fattens the blast so it reads louder at the same peak.
        out.samples[i] = float(std::tanh(1.8 * attack * (thump + 1.4f * rumble)));
    }
    // The gate of 1.0 s plus the last value of 0.5 s matches the 1.5 s buffer, fading the last
    // half second.
    const Envelope tail{0.0, 100.0, 1.0, 0.5};
    for (std::size_t i = 0; i < out.size(); i++) out.samples[i] *= tail.level(i * kDt, seconds - 0.5);
    return out;
}

}  // namespace effects
