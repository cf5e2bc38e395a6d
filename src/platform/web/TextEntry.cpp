/*
 * Shows the page's text entry while typing starts, hides it after.
 */
#include "platform/TextEntry.h"

#include "Page.h"

void platform::textEntryStarts() { wobbin_page_text_entry(1); }

void platform::textEntryEnds() { wobbin_page_text_entry(0); }
