#pragma once

// One note of a part: when it starts and how long it is held, in beats; its pitch as a
// MIDI note number (69 is A 440 Hz); its loudness 0..1.
struct Note {
    double beat;
    double beats;
    double pitch;
    float velocity;
};
