#pragma once

// Typing a name: a device with no keyboard of its own (a phone, a tablet)
// shows one while the entry lasts, and what is typed on it reaches the
// game as typed keys do.
namespace platform {

void textEntryStarts();
void textEntryEnds();

}  // namespace platform
