/*
 * Renders single notes of each instrument into fresh Tracks, sample by sample, with time t = i ×
 * kDt. The tonal instruments size the track with Envelope::length, which is the gate plus the
 * release, and multiply every sample by Envelope::level. The drums use fixed lengths and shapes of
 * their own and end with fadeEdges. Most voices run a waveform from osc through a
 * StateVariableFilter, which is set, fed one sample with process, and then read from its low, band
 * or high output. Noise comes from Rng with seeds that depend only on constants or on the pitch,
 * so the same call gives the same samples.
 */
#include "sounds/Instruments.h"

#include <cmath>
#include <cstdint>

#include "sounds/Envelope.h"
#include "sounds/Oscillators.h"
#include "sounds/Rng.h"
#include "sounds/StateVariableFilter.h"

namespace instruments {
namespace {

// Seconds per sample; every renderer turns a sample index i into time t = i * kDt.
constexpr double kDt = 1.0 / Track::kRate;

// Noise seeded by the pitch, so equal notes sound equal and the output is repeatable.
Rng noiseFor(double hz) { return Rng(std::uint32_t(hz * 1000.0) * 2654435761u + 1u); }

}  // namespace

Track bell(double hz, double gate, float velocity) {
    // Each partial fades by its own exp(-t/decay), and this carries the bell's fade: at t = 0.3 s
    // the fundamental is still at exp(-1/3) ≈ 0.72, while the 5.43 partial is down to exp(-2.5) ≈
    // 0.08.
    struct Partial { double ratio, gain, decay; };
    static const Partial partials[] = {
        {1.0, 1.0, 0.9}, {2.0, 0.45, 0.5}, {3.01, 0.22, 0.3}, {4.17, 0.16, 0.2}, {5.43, 0.1, 0.12},
    };
    // A sustain of 1.0 makes the envelope flat after its 4 ms attack, whatever the decay value, so
    // it only gates the note and adds a 0.25 s release.
    const Envelope env{0.004, 10.0, 1.0, 0.25};
    Track out(env.length(gate));
    for (const Partial& p : partials) {
        // A partial above 0.45 of the sample rate, just under the Nyquist limit, would fold back
        // as a false lower tone, so it is left out; high notes therefore keep fewer partials.
        if (hz * p.ratio > Track::kRate * 0.45) continue;
        for (std::size_t i = 0; i < out.size(); i++) {
            const double t = i * kDt;
            out.samples[i] += float(p.gain * std::exp(-t / p.decay)) * osc::sine(hz * p.ratio * t);
        }
    }
    // The partial gains add to 1.93 at t = 0, so the 0.5 scale keeps the sum under about 0.97
    // before velocity.
    for (std::size_t i = 0; i < out.size(); i++) out.samples[i] *= 0.5f * velocity * env.level(i * kDt, gate);
    return out;
}

Track pluck(double hz, double gate, float velocity) {
    const Envelope env{0.003, 0.35, 0.25, 0.12};
    Track out(env.length(gate));
    StateVariableFilter lp;
    // This is the phase step per sample, which saw needs to smooth its jump.
    const double dt = hz * kDt;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The cutoff is reset every sample as it falls from 11.5 × hz toward 1.5 × hz; at t = 0.08
        // s it is about 5.2 × hz, and this falling cutoff is what mellows the note.
        lp.set(hz * (1.5 + 10.0 * std::exp(-t / 0.08)), 0.7);
        lp.process(0.6f * osc::saw(hz * t, dt) + 0.4f * osc::triangle(hz * t));
        out.samples[i] = 0.6f * velocity * env.level(t, gate) * lp.low;
    }
    return out;
}

Track brass(double hz, double gate, float velocity) {
    const Envelope env{0.04, 0.3, 0.75, 0.15};
    Track out(env.length(gate));
    StateVariableFilter lp;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The vibrato depth is zero for the first 0.2 s and ramps to ±0.6 % at 5.5 Hz by about
        // 0.53 s, so only long notes wobble.
        const double vibrato = 1.0 + 0.006 * std::fmin(1.0, std::fmax(0.0, (t - 0.2) * 3.0)) *
                                         std::sin(2.0 * M_PI * 5.5 * t);
        const double f = hz * vibrato;
        // The phase is accumulated rather than computed as hz * t because the frequency changes;
        // multiplying t by a varying factor would make the phase jump and click.
        phase += f * kDt;
        const double swell = 1.0 - std::exp(-t / 0.05);
        // The cutoff rises from hz toward (1 + 5 × velocity) × hz with a 0.05 s time constant, so
        // at full velocity it reaches 6 × hz and soft notes stay darker.
        lp.set(hz * (1.0 + 5.0 * swell * velocity), 0.8);
        lp.process(osc::saw(phase, f * kDt));
        out.samples[i] = 0.7f * velocity * env.level(t, gate) * lp.low;
    }
    return out;
}

Track flute(double hz, double gate, float velocity) {
    const Envelope env{0.06, 0.4, 0.85, 0.2};
    Track out(env.length(gate));
    Rng rng = noiseFor(hz);
    StateVariableFilter breath;
    // The breath band is set once for the whole note, centred on the second harmonic.
    breath.set(hz * 2.0, 2.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The vibrato is delayed: its depth is 0 before 0.25 s and reaches the full 0.5 % from
        // 0.75 s on.
        const double depth = 0.005 * std::fmin(1.0, std::fmax(0.0, (t - 0.25) * 2.0));
        phase += hz * (1.0 + depth * std::sin(2.0 * M_PI * 4.8 * t)) * kDt;
        breath.process(rng.bipolar());
        // The tone is the fundamental with weak second and third harmonics, close to a pure sine.
        const float tone = osc::sine(phase) + 0.18f * osc::sine(2.0 * phase) + 0.05f * osc::sine(3.0 * phase);
        out.samples[i] = 0.6f * velocity * env.level(t, gate) * (tone + 0.25f * breath.band);
    }
    return out;
}

Track pad(double hz, double gate, float velocity) {
    const Envelope env{0.6, 1.0, 1.0, 1.2};
    Track out(env.length(gate));
    StateVariableFilter lp;
    // The cutoff is three times the pitch, capped at 1800 Hz, and stays fixed for the whole note.
    lp.set(std::fmin(hz * 3.0, 1800.0), 0.6);
    // The three voices are about 0.7 % flat, in tune and 0.6 % sharp; their different start phases
    // stop all three saws from jumping together at the onset.
    static const double detune[] = {-0.007, 0.0, 0.006};
    static const double startPhase[] = {0.0, 0.37, 0.71};
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        float sum = 0.0f;
        for (int v = 0; v < 3; v++) {
            const double f = hz * (1.0 + detune[v]);
            sum += osc::saw(startPhase[v] + f * t, f * kDt);
        }
        // Dividing by three keeps the summed saws within -1..1.
        lp.process(sum / 3.0f);
        out.samples[i] = 0.7f * velocity * env.level(t, gate) * lp.low;
    }
    return out;
}

Track bass(double hz, double gate, float velocity) {
    const Envelope env{0.012, 0.5, 0.6, 0.12};
    Track out(env.length(gate));
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        out.samples[i] = velocity * env.level(t, gate) * (0.75f * osc::sine(hz * t) + 0.25f * osc::triangle(hz * t));
    }
    return out;
}

Track chip(double hz, double gate, float velocity) {
    const Envelope env{0.004, 0.15, 0.6, 0.06};
    Track out(env.length(gate));
    StateVariableFilter lp;
    // The cutoff is 6 × hz, capped at 6000 Hz; the pulse below is high for a quarter of each
    // cycle.
    lp.set(std::fmin(hz * 6.0, 6000.0), 0.7);
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        lp.process(osc::square(hz * t, hz * kDt, 0.25));
        out.samples[i] = 0.5f * velocity * env.level(t, gate) * lp.low;
    }
    return out;
}

Track kazoo(double hz, double gate, float velocity) {
    const Envelope env{0.03, 0.3, 0.8, 0.08};
    Track out(env.length(gate));
    StateVariableFilter formant;
    // The band-pass stays at 900 Hz whatever the pitch, so the same band is emphasised on every
    // note.
    formant.set(900.0, 3.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // A slow scoop up into the note plus a wide, fast wobble: deliberately tipsy.
        const double scoop = 1.0 - 0.04 * std::exp(-t / 0.05);
        const double f = hz * scoop * (1.0 + 0.015 * std::sin(2.0 * M_PI * 7.0 * t));
        phase += f * kDt;
        const float buzz = osc::saw(phase, f * kDt);
        formant.process(buzz);
        // The output is the filtered band plus a fifth of the raw saw, which keeps some buzz.
        out.samples[i] = 0.6f * velocity * env.level(t, gate) * (0.2f * buzz + formant.band);
    }
    return out;
}

// The length is fixed at 0.3 s and the pitch and gate are unused. The pitch sweeps from 155 Hz
// down toward 45 Hz with a 0.03 s time constant, and it is accumulated into phase so the sweep
// stays continuous.
Track kick(double, double, float velocity) {
    Track out(0.3);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        phase += (45.0 + 110.0 * std::exp(-t / 0.03)) * kDt;
        const double a = std::fmin(1.0, t / 0.004);
        // A smoothstep over 4 ms is multiplied by a 0.09 s exponential decay.
        const double amp = std::exp(-t / 0.09) * a * a * (3.0 - 2.0 * a);
        out.samples[i] = float(velocity * amp) * osc::sine(phase);
    }
    out.fadeEdges(0.0, 0.03);
    return out;
}

Track snare(double, double, float velocity) {
    Track out(0.25);
    // The seed is fixed, so every snare hit uses the same noise and repeated hits match.
    Rng rng(0x5A4E);
    StateVariableFilter bp;
    bp.set(2500.0, 0.8);
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        bp.process(rng.bipolar());
        const double attack = std::fmin(1.0, t / 0.002);
        const float body = float(std::exp(-t / 0.04)) * osc::sine(185.0 * t);
        // The sound is a 185 Hz body fading over 0.04 s plus band-passed noise near 2500 Hz fading
        // over 0.06 s, both under a 2 ms linear attack.
        out.samples[i] = float(velocity * attack) * (0.5f * body + 0.8f * float(std::exp(-t / 0.06)) * bp.band);
    }
    out.fadeEdges(0.0, 0.03);
    return out;
}

Track hat(double, double, float velocity) {
    Track out(0.08);
    Rng rng(0x4A7);
    StateVariableFilter hp;
    // Only noise above about 7000 Hz passes, read from the high-pass output, with a 1 ms attack
    // and an 18 ms decay inside an 80 ms track.
    hp.set(7000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        hp.process(rng.bipolar());
        out.samples[i] = float(velocity * std::fmin(1.0, t / 0.001) * std::exp(-t / 0.018)) * hp.high;
    }
    out.fadeEdges(0.0, 0.01);
    return out;
}

}  // namespace instruments
