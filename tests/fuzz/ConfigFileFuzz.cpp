// The config file: whatever it holds, Allegro's reader takes it, the window
// scale read from it is none or one the window can have, and the keys give
// every action a key of its own.
#include <allegro.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/ConfigFile.h"
#include "app/KeyBindings.h"
#include "app/ScreenLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessAllegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int scale = ConfigFile::readWindowScale(reinterpret_cast<const char*>(data), static_cast<int>(size));
    fuzz::require(scale >= 0 && scale <= ScreenLayout::kMaxScale, "the scale read is none or 1 to the largest");
    KeyBindings keys;
    ConfigFile::readKeyBindings(reinterpret_cast<const char*>(data), static_cast<int>(size), keys);
    for (int a = 0; a < KeyBindings::kActions; a++) {
        fuzz::require(keys.scancodes[a] > 0 && keys.scancodes[a] < KEY_MAX, "every action has a key");
        for (int b = 0; b < a; b++)
            fuzz::require(keys.scancodes[a] != keys.scancodes[b], "no two actions share a key");
    }
    return 0;
}
