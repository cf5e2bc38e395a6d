#pragma once

#include <allegro.h>

// A sound loaded by the mixer: the decoded Allegro sample and the defaults a
// channel takes when the sample starts on it.
struct Sample {
    SAMPLE* data = nullptr;  // owned; freed by mixer::close
    int frequency = 0;       // channel frequency units, see mixer::setFrequency
    int volume = 255;        // 0..255
    int pan = 128;           // 0 left, 128 centre, 255 right
    int priority = 128;      // 0..255; a busy channel gives way to a higher one
    bool loop = false;
};
