/*
 * Composes the four longer pieces by writing each part as a list of Notes, rendering it with
 * sequencer::play through one of the instruments, and mixing the results into one Track. The two
 * loops start from a track of exact length from loopOfBars and pass wrap = true everywhere, and
 * their echo and soften passes run round the loop twice. The jingle and the victory theme start
 * from a default Track and mix without wrapping. Parts that need their own echo are rendered to
 * separate tracks first and mixed in afterwards. Random choices come from a fixed-seed Rng, so
 * every build renders the same audio.
 */
#include "sounds/Music.h"

#include <cmath>
#include <vector>

#include "sounds/Envelope.h"
#include "sounds/Instruments.h"
#include "sounds/Oscillators.h"
#include "sounds/Rng.h"
#include "sounds/Sequencer.h"
#include "sounds/StateVariableFilter.h"

namespace music {
namespace {

using namespace instruments;
using sequencer::line;
using sequencer::play;

constexpr double kDt = 1.0 / Track::kRate;

// The theme: four eight-bar sections at an unhurried tempo, 85 s in all. At 90 bpm a
// beat is a whole number of samples, so every note lands exactly on the grid.
constexpr double kThemeBpm = 90.0;
// 32 bars × 4 beats × 60/90 s comes to 85.33 s.
constexpr int kThemeBars = 32;
// The power-on loop: two bars at a running tempo, 3 s.
constexpr double kPowerBpm = 160.0;
// 2 bars × 4 beats × 60/160 s comes to exactly 3 s.
constexpr int kPowerBars = 2;

// Gives the length of a loop in seconds, with four beats to every bar.
Track loopOfBars(double bpm, int bars) { return Track(bars * 4 * 60.0 / bpm); }

// Feedback echo. On a loop it runs round twice, so the echoes of the last bar are
// already sounding when the loop starts again and the seam cannot be heard.
void echo(Track& track, double delaySeconds, float feedback, float wet, bool loop) {
    const std::size_t n = track.size();
    const std::size_t d = Track::samplesFor(delaySeconds);
    // The track is left unchanged when it is empty or when the delay comes to zero samples.
    if (n == 0 || d == 0) return;
    // Echoes go to their own buffer, so the dry samples read at `from` are never already echoed.
    // Each echo is the delayed dry sample plus the delayed echo, scaled by feedback, so the
    // repeats fall by that factor each round.
    std::vector<float> echoes(n, 0.0f);
    const std::size_t passes = loop ? 2 : 1;
    for (std::size_t k = 0; k < passes * n; k++) {
        // Without looping, the first d samples have nothing before them, so they are skipped and
        // from = k - d never wraps round to the end.
        if (!loop && k < d) continue;
        const std::size_t i = k % n;
        // On a loop, the first pass reads echoes near the end before they are written, and the
        // second pass rewrites every sample once the end is filled. For example, with n = 100 and
        // d = 30, k = 10 reads index 80 while it is still zero, but k = 110 reads it filled.
        const std::size_t from = (k + n - d) % n;
        echoes[i] = feedback * (track.samples[from] + echoes[from]);
    }
    // The wet signal is mixed in last, once all the echoes are known.
    for (std::size_t i = 0; i < n; i++) track.samples[i] += wet * echoes[i];
}

// A gentle low-pass over the whole loop, run round twice for the same reason as the echo.
void soften(Track& track, double cutoff, bool loop) {
    StateVariableFilter lp;
    lp.set(cutoff, 0.7);
    const std::size_t n = track.size();
    std::vector<float> out(n);
    const std::size_t passes = loop ? 2 : 1;
    for (std::size_t k = 0; k < passes * n; k++) {
        // The filter state carries over from the first pass, so on the second pass the start of
        // the loop is filtered as if it followed the end; the second pass overwrites the first.
        lp.process(track.samples[k % n]);
        out[k % n] = lp.low;
    }
    // The input is read unchanged on both passes because the results go to out.
    track.samples = out;
}

// Every chord tone of a list of chords, one note per chord lasting `beats`.
std::vector<Note> chords(const std::vector<std::vector<int>>& progression, double beats, float velocity) {
    std::vector<Note> notes;
    for (std::size_t c = 0; c < progression.size(); c++)
        for (int pitch : progression[c]) notes.push_back(Note{c * beats, beats * 0.97, double(pitch), velocity});
    return notes;
}

// The notes are taken by value and the moved copy is returned, so the caller's list stays as it
// was.
std::vector<Note> shifted(std::vector<Note> notes, double beats) {
    for (Note& n : notes) n.beat += beats;
    return notes;
}

void append(std::vector<Note>& to, const std::vector<Note>& notes) { to.insert(to.end(), notes.begin(), notes.end()); }

// A bubble rising past the microphone: a quick upward sine chirp.
Track bubble(double hz) {
    const Envelope env{0.003, 0.03, 0.0, 0.02};
    // A sustain of 0 with a 0.05 s gate and a 0.02 s release makes a 0.07 s blip.
    Track out(env.length(0.05));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        const double t = i * kDt;
        // The frequency grows by a factor of 2.5 every 0.05 s, ending near 3.6 × hz at 0.07 s; the
        // phase is summed per sample to keep the chirp continuous.
        phase += hz * std::pow(2.5, t / 0.05) * kDt;
        out.samples[i] = env.level(t, 0.05) * osc::sine(phase);
    }
    return out;
}

}  // namespace

Track powerOnLoop() {
    const double bpm = kPowerBpm;
    Track out = loopOfBars(bpm, kPowerBars);
    // C major then B flat: the flat seventh keeps it pushing forward into the repeat.
    const std::vector<std::vector<int>> arps = {{72, 76, 79, 84}, {70, 74, 77, 82}};
    std::vector<Note> lead, bassLine, drums, hats, snares;
    for (int bar = 0; bar < kPowerBars; bar++) {
        const std::vector<int>& a = arps[bar];
        // This is the arpeggio order for each sixteenth, as indices into the bar's four chord
        // tones.
        const int order[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 2};
        for (int s = 0; s < 16; s++)
            lead.push_back(Note{bar * 4 + s * 0.25, 0.2, double(a[order[s]]), s % 4 ? 0.55f : 0.8f});
        // The root sits three octaves below the arpeggio's lowest note, so 72 gives 36 and 70
        // gives 34; the eighths alternate between the root and the octave above.
        const int root = a[0] - 36;
        for (int e = 0; e < 8; e++) bassLine.push_back(Note{bar * 4 + e * 0.5, 0.42, double(root + (e % 2) * 12), 0.9f});
        for (int b = 0; b < 4; b++) {
            // The kick plays on every beat and the hat on each off-beat; the snare falls on beats
            // two and four, where b = 1 and 3.
            drums.push_back(Note{bar * 4.0 + b, 0.5, 0, 0.9f});
            hats.push_back(Note{bar * 4.0 + b + 0.5, 0.25, 0, 0.5f});
            if (b % 2) snares.push_back(Note{bar * 4.0 + b, 0.5, 0, 0.6f});
        }
    }
    play(out, lead, bpm, chip, 0.45f, true);
    // The bass line is rendered twice, through chip and through bass, which layers the two sounds
    // on the same notes.
    play(out, bassLine, bpm, chip, 0.55f, true);
    play(out, bassLine, bpm, bass, 0.5f, true);
    play(out, drums, bpm, kick, 0.8f, true);
    play(out, hats, bpm, hat, 0.3f, true);
    play(out, snares, bpm, snare, 0.4f, true);
    // A held brass chord under the arpeggio gives the fanfare its lift.
    play(out, chords({{60, 64, 67}, {58, 62, 65}}, 4.0, 0.5f), bpm, brass, 0.5f, true);
    return out;
}

Track underwaterTheme() {
    const double bpm = kThemeBpm;
    Track out = loopOfBars(bpm, kThemeBars);
    // D minor, eight bars: Dm Bb F C Dm Bb Gm A; the A major bar leans back into Dm.
    const std::vector<std::vector<int>> pads = {{50, 53, 57}, {50, 53, 58}, {48, 53, 57}, {48, 52, 55},
                                                {50, 53, 57}, {50, 53, 58}, {50, 55, 58}, {49, 52, 57}};
    const int roots[] = {38, 34, 41, 36, 38, 34, 43, 33};
    const std::vector<std::vector<int>> arps = {{62, 65, 69, 74}, {62, 65, 70, 74}, {60, 65, 69, 72},
                                                {60, 64, 67, 72}, {62, 65, 69, 74}, {62, 65, 70, 74},
                                                {62, 67, 70, 74}, {61, 64, 69, 73}};
    const std::vector<int> melodyA = {
        69, -1, -1, -1, 72, -1, 74, -1,  77, -1, -1, 74, 70, -1, -1, -1,  72, -1, -1, -1, 69, -1, 72, -1,
        67, -1, -1, -1, -1, -1, 0,  0,   69, -1, -1, 72, 74, -1, 77, -1,  74, -1, -1, 72, 70, -1, -1, -1,
        70, -1, 69, -1, 67, -1, 70, -1,  69, -1, -1, -1, 73, -1, -1, -1};
    const std::vector<int> melodyB = {
        81, -1, -1, -1, 79, -1, 77, -1,  74, -1, -1, -1, 77, -1, -1, -1,  72, -1, 74, -1, 76, -1, 77, -1,
        79, -1, -1, -1, 76, -1, 72, -1,  74, -1, -1, 77, 81, -1, -1, -1,  82, -1, 81, -1, 77, -1, 74, -1,
        79, -1, -1, -1, 74, -1, 70, -1,  73, -1, -1, -1, 76, -1, -1, -1};
    const std::vector<int> melodyEnd = {
        69, -1, -1, -1, 72, -1, 74, -1,  77, -1, -1, 74, 70, -1, -1, -1,  72, -1, -1, -1, 69, -1, 72, -1,
        67, -1, -1, -1, -1, -1, 0,  0,   69, -1, 72, 74, 77, -1, 81, -1,  79, -1, 77, -1, 74, -1, -1, -1,
        70, -1, 69, -1, 67, -1, 64, -1,  69, -1, -1, -1, -1, -1, -1, 0};

    std::vector<Note> padNotes, bassNotes, arpNotes, melody, kicks, hats;
    // There are four sections of 32 beats each; the pad chords, bass and arpeggio repeat unchanged
    // in each, only shifted.
    for (int section = 0; section < kThemeBars / 8; section++) {
        const double from = section * 32.0;
        append(padNotes, shifted(chords(pads, 4.0, 0.6f), from));
        for (int bar = 0; bar < 8; bar++) {
            const double b = from + bar * 4.0;
            // Each bar has the root held for 2.3 beats, the fifth at beat 2.5 and the octave at
            // beat 3.
            bassNotes.push_back(Note{b, 2.3, double(roots[bar]), 0.8f});
            bassNotes.push_back(Note{b + 2.5, 0.45, double(roots[bar] + 7), 0.55f});
            bassNotes.push_back(Note{b + 3.0, 0.9, double(roots[bar] + 12), 0.6f});
            const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            for (int s = 0; s < 8; s++)
                arpNotes.push_back(Note{b + s * 0.5, 0.4, double(arps[bar][order[s]] + 12), s == 0 ? 0.7f : 0.5f});
            // Drums join after the opening section and stay soft.
            if (section > 0) {
                // The kick falls on the downbeat and at b + 2.5; the hats fall on each off-beat,
                // alternating 0.3 and 0.5 velocity.
                kicks.push_back(Note{b, 0.5, 0, 0.7f});
                kicks.push_back(Note{b + 2.5, 0.5, 0, 0.45f});
                for (int h = 0; h < 4; h++) hats.push_back(Note{b + h + 0.5, 0.25, 0, h % 2 ? 0.5f : 0.3f});
            }
        }
    }
    // Each melody has 64 half-beat steps, which is 32 beats or eight bars. They are placed at
    // beats 32, 64 and 96, so the opening section has no melody.
    append(melody, line(melodyA, 0.5, 32.0, 0.8f));
    append(melody, line(melodyB, 0.5, 64.0, 0.85f));
    append(melody, line(melodyEnd, 0.5, 96.0, 0.8f));

    // The arpeggio and the melody get their own full-length tracks so that each echo touches only
    // that part.
    Track arpTrack(out.seconds()), melodyTrack(out.seconds());
    play(arpTrack, arpNotes, bpm, pluck, 1.0f, true);
    // At 90 bpm the arpeggio echo is 0.75 beat (0.5 s) and the melody echo is one beat (0.667 s).
    echo(arpTrack, 0.75 * 60.0 / bpm, 0.4f, 0.6f, true);
    play(melodyTrack, melody, bpm, flute, 1.0f, true);
    // A quiet bell doubles the flute melody.
    play(melodyTrack, melody, bpm, bell, 0.15f, true);
    echo(melodyTrack, 60.0 / bpm, 0.3f, 0.5f, true);

    play(out, padNotes, bpm, pad, 0.35f, true);
    play(out, bassNotes, bpm, bass, 0.55f, true);
    play(out, kicks, bpm, kick, 0.35f, true);
    play(out, hats, bpm, hat, 0.08f, true);
    out.mixWrapped(arpTrack, 0.0, 0.22f);
    out.mixWrapped(melodyTrack, 0.0, 0.4f);

    Rng rng(0xB0BB1E5);
    // Bubbles run from 0.7 s until 0.5 s before the end, 0.8 to 3.0 s apart and pitched at 500 to
    // 1000 Hz. In each round the pitch draw comes before the spacing draw, and the fixed seed
    // places the same bubbles on every build.
    for (double t = 0.7; t < out.seconds() - 0.5; t += 0.8 + 2.2 * rng.unit())
        out.mixWrapped(bubble(500.0 + 500.0 * rng.unit()), t, 0.06f);

    // Under water the highs are dull; it also spends the Vorbis bits where they are heard.
    soften(out, 4500.0, true);
    return out;
}

Track beerJingle() {
    const double bpm = 135.0;
    // The track starts as a default Track and is filled through mix, with no wrapping, throughout.
    Track out;
    std::vector<Note> oom, pah;
    const int oomRoots[] = {36, 31, 36, 31};
    for (int b = 0; b < 4; b++) {
        // The oom falls on each beat, alternating roots 36 and 31, and a pah chord of 60, 64 and
        // 67 follows on the off-beat.
        oom.push_back(Note{double(b), 0.4, double(oomRoots[b]), 0.9f});
        for (int p : {60, 64, 67}) pah.push_back(Note{b + 0.5, 0.25, double(p), 0.5f});
    }
    // Beat 4 closes on a held root with the chord plus its octave.
    oom.push_back(Note{4.0, 0.8, 36, 0.9f});
    for (int p : {60, 64, 67, 72}) pah.push_back(Note{4.0, 0.8, double(p), 0.6f});
    play(out, oom, bpm, brass, 0.8f, false);
    play(out, oom, bpm, bass, 0.6f, false);
    play(out, pah, bpm, pluck, 0.5f, false);
    // The melody moves in half-beat steps from beat 0; each -1 lengthens the note before it, so 72
    // and 74 each gain a step.
    play(out, line({67, 72, -1, 71, 72, 76, 74, -1, 72, -1}, 0.5, 0.0, 0.9f), bpm, kazoo, 0.8f, false);
    // A closing hiccup.
    const Envelope env{0.004, 0.04, 0.0, 0.03};
    Track hic(env.length(0.07));
    double phase = 0.0;
    for (std::size_t i = 0; i < hic.size(); i++) {
        const double t = i * kDt;
        // The pitch doubles every 0.07 s, starting from 450 Hz.
        phase += (450.0 * std::pow(2.0, t / 0.07)) * kDt;
        hic.samples[i] = env.level(t, 0.07) * osc::sine(phase);
    }
    // Beat 5 is at 5 × 60/135 ≈ 2.22 s, after the closing chord that starts at beat 4 (1.78 s).
    out.mix(hic, 5.0 * 60.0 / bpm, 0.7f);
    return out;
}

Track victoryTheme() {
    const double bpm = 120.0;
    Track out;
    // C F G C | F-G C: six bars, the last held and ringing.
    const std::vector<std::vector<int>> harmony = {{60, 64, 67}, {60, 65, 69}, {62, 67, 71}, {60, 64, 67},
                                                   {60, 65, 69}, {62, 67, 71}, {60, 64, 67, 72}};
    // These are the start beats of the seven chords: four-beat bars, then the two chords sharing
    // bar five, then the final chord at beat 20.
    const double harmonyBeats[] = {0, 4, 8, 12, 16, 18, 20};
    const int roots[] = {36, 41, 43, 36, 41, 43, 36};
    std::vector<Note> padNotes, brassChords, bassNotes, kicks, snares, hats;
    for (int c = 0; c < 7; c++) {
        const double at = harmonyBeats[c];
        // Chords 0-3 and 6 last 4 beats; chords 4 and 5 last 2 beats each.
        const double len = c == 6 ? 4.0 : (c >= 4 ? 2.0 : 4.0);
        for (int p : harmony[c]) {
            padNotes.push_back(Note{at, len, double(p), 0.6f});
            // The brass plays short 0.4-beat stabs, except for a 3.5-beat hold on the last chord.
            brassChords.push_back(Note{at, c == 6 ? 3.5 : 0.4, double(p), 0.6f});
        }
        // The bass plays one note per beat across the chord's length.
        for (double b = 0; b < len; b += 1.0) bassNotes.push_back(Note{at + b, 0.8, double(roots[c]), 0.85f});
    }
    // The drums run over beats 0-19 with kicks accented on even beats and snares on odd beats; one
    // last kick at beat 20 marks the held chord.
    for (int beat = 0; beat < 20; beat++) {
        kicks.push_back(Note{double(beat), 0.5, 0, beat % 2 ? 0.5f : 0.9f});
        if (beat % 2) snares.push_back(Note{double(beat), 0.5, 0, 0.55f});
        hats.push_back(Note{beat + 0.5, 0.25, 0, 0.4f});
    }
    kicks.push_back(Note{20.0, 0.5, 0, 1.0f});
    // The melody's 48 half-beat steps span 24 beats; the closing 84 sits at step 40, which is beat
    // 20, together with the last chord.
    const std::vector<int> melody = {
        67, -1, 72, -1, 76, -1, -1, 79,  77, -1, -1, 76, 74, -1, 72, -1,  74, -1, -1, -1, 79, -1, 77, 76,
        76, -1, -1, -1, 72, -1, -1, -1,  77, -1, 76, 77, 79, -1, 81, 83,  84, -1, -1, -1, -1, -1, -1, -1};
    play(out, padNotes, bpm, pad, 0.3f, false);
    play(out, brassChords, bpm, brass, 0.3f, false);
    play(out, bassNotes, bpm, bass, 0.5f, false);
    play(out, kicks, bpm, kick, 0.5f, false);
    play(out, snares, bpm, snare, 0.35f, false);
    play(out, hats, bpm, hat, 0.12f, false);
    play(out, line(melody, 0.5, 0.0, 0.9f), bpm, brass, 0.55f, false);
    play(out, line(melody, 0.5, 0.0, 0.5f), bpm, bell, 0.2f, false);
    const int sparkle[] = {84, 88, 91, 96, 100};
    // At 120 bpm, 10 s is beat 20, so the five rising bell notes land on the final chord, 0.09 s
    // apart.
    for (int i = 0; i < 5; i++) out.mix(bell(osc::noteHz(sparkle[i]), 0.6, 0.35f), 10.0 + i * 0.09);
    // A delay of 0.375 s is three quarters of a beat at 120 bpm; with no loop, the echo runs a
    // single pass.
    echo(out, 0.375, 0.25f, 0.3f, false);
    return out;
}

}  // namespace music
