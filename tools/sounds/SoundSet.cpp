/*
 * Builds every slot's file in slot order: the catalog supplies each levelled sound, effects are
 * encoded as WAV and the music slot as Ogg Vorbis, and each result is saved under the name
 * fileName gives. The music is re-encoded at falling quality until it fits the fixed image size,
 * then placed after a text header in a zero-filled buffer. The first failure stops the run and
 * comes back as a message.
 */
#include "sounds/SoundSet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "sounds/OggVorbis.h"
#include "sounds/SoundCatalog.h"
#include "sounds/WavFile.h"

namespace soundset {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Best quality first; each step down is a smaller file.
const float kQualities[] = {0.4f, 0.3f, 0.2f, 0.1f, 0.0f, -0.1f};

bool save(const std::string& path, const Bytes& bytes) {
    // Truncating replaces any earlier file; the stream state after the write reports a failed open
    // and a failed write alike.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// The header is free for our use; a line of text makes the file recognisable in a hex dump.
Bytes musicFile(const Bytes& ogg) {
    // Zero-filled at full size, so an Ogg image shorter than kMusicImageBytes leaves zeros after
    // it; the label is copied without its terminating null.
    Bytes out(kMusicHeaderBytes + kMusicImageBytes, 0);
    const char label[] = "Wobbin music: Ogg Vorbis image at byte 480, padded with zeros to 286090 bytes\n";
    std::copy(label, label + sizeof label - 1, out.begin());
    std::copy(ogg.begin(), ogg.end(), out.begin() + kMusicHeaderBytes);
    return out;
}

}  // namespace

std::string fileName(int slot) {
    char name[16];
    // For example, slot 7 gives "slot07.wav" and slot 19 gives "slot19.bin".
    std::snprintf(name, sizeof name, slot == catalog::kMusicSlot ? "slot%02d.bin" : "slot%02d.wav", slot);
    return name;
}

std::string write(const std::string& directory) {
    std::error_code ignored;
    // A failure here is not reported directly; the first save then fails and names the path.
    std::filesystem::create_directories(directory, ignored);
    for (int slot = 0; slot < catalog::kSlotCount; slot++) {
        const Track track = catalog::sound(slot);
        const std::string path = directory + "/" + fileName(slot);
        Bytes bytes;
        if (slot == catalog::kMusicSlot) {
            Bytes ogg;
            // Stops at the first non-empty result that fits; an empty result just moves on to the
            // next quality.
            for (float quality : kQualities) {
                ogg = oggvorbis::encode(track, quality);
                if (!ogg.empty() && ogg.size() <= kMusicImageBytes) break;
            }
            // After the loop ogg holds the last attempt, which may still be empty or too big.
            if (ogg.empty() || ogg.size() > kMusicImageBytes)
                return "the music does not fit in " + std::to_string(kMusicImageBytes) + " bytes even at the lowest quality";
            bytes = musicFile(ogg);
        } else {
            bytes = wav::encode(track);
        }
        if (!save(path, bytes)) return "cannot write " + path;
    }
    return "";
}

}  // namespace soundset
