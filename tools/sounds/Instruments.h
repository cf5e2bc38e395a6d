#pragma once

#include "sounds/Track.h"

// The synthesised instruments shared by the effects and the music. Each renders one
// note: hz its pitch, gate how long it is held (seconds), velocity its loudness 0..1.
// The returned track includes the release, so it is longer than the gate.
namespace instruments {

using Instrument = Track (*)(double hz, double gate, float velocity);

// Struck metal bar: a few inharmonic partials that die away, the higher ones faster.
Track bell(double hz, double gate, float velocity);
// Plucked string: a bright attack that mellows as its filter closes.
Track pluck(double hz, double gate, float velocity);
// Brass section: a saw whose filter opens with the swell, vibrato on long notes.
Track brass(double hz, double gate, float velocity);
// Soft flute: nearly a sine, a breath of noise, delayed vibrato.
Track flute(double hz, double gate, float velocity);
// Warm pad: detuned saws behind a low filter, slow to rise and to fade.
Track pad(double hz, double gate, float velocity);
// Round bass: sine and triangle, no edge.
Track bass(double hz, double gate, float velocity);
// Chip lead: a narrow pulse with a gentle filter, for the energetic pieces.
Track chip(double hz, double gate, float velocity);
// Buzzy reed with a wide wobble, the silly voice of the beer jingle.
Track kazoo(double hz, double gate, float velocity);

// Drums ignore the pitch.
Track kick(double hz, double gate, float velocity);
Track snare(double hz, double gate, float velocity);
Track hat(double hz, double gate, float velocity);

}  // namespace instruments
