// The config file: whatever it holds, Allegro's reader takes it and the
// window scale read from it is none or one the window can have.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/ConfigFile.h"
#include "app/ScreenLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessAllegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int scale = ConfigFile::readWindowScale(reinterpret_cast<const char*>(data), static_cast<int>(size));
    fuzz::require(scale >= 0 && scale <= ScreenLayout::kMaxScale, "the scale read is none or 1 to the largest");
    return 0;
}
