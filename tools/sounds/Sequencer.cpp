/*
 * Turns note lists into sound: line builds notes from a step grid, and play renders each note
 * through an instrument and mixes it in at its start time.
 */
#include "sounds/Sequencer.h"

#include "sounds/Oscillators.h"

namespace sequencer {

void play(Track& out, const std::vector<Note>& notes, double bpm, instruments::Instrument instrument,
          float gain, bool wrap) {
    // At 90 bpm a beat lasts 0.667 s, so beat 32 starts at 21.33 s.
    const double beatSeconds = 60.0 / bpm;
    for (const Note& n : notes) {
        const Track note = instrument(osc::noteHz(n.pitch), n.beats * beatSeconds, n.velocity);
        if (wrap)
            out.mixWrapped(note, n.beat * beatSeconds, gain);
        else
            out.mix(note, n.beat * beatSeconds, gain);
    }
}

std::vector<Note> line(const std::vector<int>& pitches, double stepBeats, double from, float velocity) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < pitches.size(); i++) {
        const double beat = from + double(i) * stepBeats;
        // Each -1 adds a full step, so a note followed by one -1 lasts 1.9 steps.
        if (pitches[i] < 0 && !notes.empty()) {
            notes.back().beats += stepBeats;
        } else if (pitches[i] > 0) {
            notes.push_back(Note{beat, stepBeats * 0.9, double(pitches[i]), velocity});
        }
    }
    return notes;
}

}  // namespace sequencer
