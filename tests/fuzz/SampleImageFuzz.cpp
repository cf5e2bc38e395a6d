// The sound images of the data file, WAV and Ogg Vorbis: whatever decodes
// is a sample the mixer can play.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "sound/SampleImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessAllegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SAMPLE* sample = decodeSampleImage(data, static_cast<long>(size));
    if (!sample) return 0;
    fuzz::require(sample->data && sample->len > 0 && (sample->bits == 8 || sample->bits == 16) &&
                      sample->freq > 0 && sample->freq <= 192000 && sample->loop_end == sample->len,
                  "a decoded sound has data, 8 or 16 bits and a playable rate");
    destroy_sample(sample);
    return 0;
}
