#include "platform/TextEntry.h"

// A desktop's keyboard is always there.
void platform::textEntryStarts() {}

void platform::textEntryEnds() {}
