#pragma once

#include <vector>

#include "sounds/Instruments.h"
#include "sounds/Note.h"
#include "sounds/Track.h"

namespace sequencer {

// Renders the notes with one instrument into the track at the given tempo. With wrap set
// the track is a loop: tails that run past its end ring on at its start.
void play(Track& out, const std::vector<Note>& notes, double bpm, instruments::Instrument instrument,
          float gain, bool wrap);

// Notes from a compact melody: pitches one per step of the given length in beats,
// starting at beat `from`; a pitch of 0 is a rest, a negative pitch ties the previous note on.
std::vector<Note> line(const std::vector<int>& pitches, double stepBeats, double from, float velocity);

}  // namespace sequencer
