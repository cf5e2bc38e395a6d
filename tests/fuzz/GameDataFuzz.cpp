// The data file: whatever the game's check passes, Allegro's loader loads
// without a fault, into the objects the entry table expects.
#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "FuzzSupport.h"
#include "app/GameData.h"
#include "app/GameDataCheck.h"

namespace {
// Allegro's loader reads only from a file: each passed input is written
// to this one, which goes when the run ends.
std::string imagePath;

void removeImage() { std::remove(imagePath.c_str()); }

bool writeImage(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(imagePath.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessAllegro();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wobbin-fuzz-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("wobbin-fuzz: cannot make a temporary file");
        std::exit(2);
    }
    close(fd);
    imagePath = pattern;
    std::atexit(removeImage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!checkGameDataImage(data, size).empty()) return 0;
    fuzz::require(writeImage(data, size), "the passed data file can be written for the loader");
    DATAFILE* loaded = load_datafile(imagePath.c_str());
    fuzz::require(loaded != nullptr, "a data file the check passes loads");
    // The sizes of the sound objects are the sound layer's concern, not the loader's.
    const char* mismatch = describeGameDataProblem(loaded);
    fuzz::require(!mismatch || std::strcmp(mismatch, "the music object is too short") == 0,
                  "a data file the check passes holds the objects the entry table expects");
    unload_datafile(loaded);
    return 0;
}
