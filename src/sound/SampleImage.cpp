/*
 * Turns a sound image held in memory into an Allegro sample, either RIFF WAVE PCM or Ogg Vorbis,
 * picked by the image's first four bytes. The WAV path walks the RIFF chunks to find the format
 * and data chunks, then copies or converts the PCM into a new sample. The Ogg path wraps the image
 * in a MemoryStream whose read, seek and tell callbacks let libvorbisfile decode straight from
 * memory; all decoded PCM is gathered in a vector and then copied into the sample. The image is
 * only read, and the returned sample does not point into it.
 */
#include "sound/SampleImage.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

unsigned readLe16(const unsigned char* p) { return p[0] | (p[1] << 8); }

unsigned long readLe32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

// A read-only stream over the image for libvorbisfile.
struct MemoryStream {
    const unsigned char* data;
    long size;
    long pos;
};

size_t streamRead(void* out, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Counts only whole items that fit in the bytes left, so a partial item is never copied: size
    // 4 with 10 bytes left gives 2 items and moves pos by 8.
    size_t items = static_cast<size_t>(s->size - s->pos) / size;
    if (items > count) items = count;
    std::memcpy(out, s->data + s->pos, items * size);
    s->pos += static_cast<long>(items * size);
    return items;
}

int streamSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    // SEEK_SET counts from the start, SEEK_CUR from pos, and anything else from the end.
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->pos : s->size;
    ogg_int64_t target = base + offset;
    // A seek before the start or past the end is refused with -1 and pos stays where it was.
    if (target < 0 || target > s->size) return -1;
    s->pos = static_cast<long>(target);
    return 0;
}

long streamTell(void* source) { return static_cast<MemoryStream*>(source)->pos; }

}  // namespace

SAMPLE* decodeWaveImage(const unsigned char* image, long length) {
    if (!image || length < 12 || std::memcmp(image, "RIFF", 4) != 0 ||
        std::memcmp(image + 8, "WAVE", 4) != 0)
        return nullptr;

    const unsigned char* format = nullptr;
    const unsigned char* pcm = nullptr;
    unsigned long pcmBytes = 0;
    long at = 12;
    // Stops once both chunks are found, or when no full 8-byte chunk header fits in what is left.
    while (at + 8 <= length && !(format && pcm)) {
        const unsigned char* chunk = image + at;
        unsigned long size = readLe32(chunk + 4);
        // The bytes left after this chunk's header; non-negative because the loop guard keeps at +
        // 8 within length.
        unsigned long room = static_cast<unsigned long>(length - at - 8);
        // A format chunk needs at least 16 bytes, because the fields read below reach offset 14 +
        // 2.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= room) {
            format = chunk + 8;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short by the image still plays as far as it goes.
            pcm = chunk + 8;
            pcmBytes = size < room ? size : room;
        }
        // A chunk that claims more than the image holds ends the walk, so the next offset is never
        // computed from a size that runs past the end.
        if (size > room) break;
        // RIFF pads each chunk to an even length: a 5-byte chunk at 12 moves the walk to 12 + 8 +
        // 5 + 1 = 26.
        at += 8 + static_cast<long>(size) + static_cast<long>(size & 1);
    }
    if (!format || !pcm) return nullptr;

    unsigned tag = readLe16(format);
    unsigned channels = readLe16(format + 2);
    unsigned long rate = readLe32(format + 4);
    unsigned bits = readLe16(format + 14);
    if (tag != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate == 0 ||
        rate > 192000)
        return nullptr;
    // Divides by the bytes in one frame and drops any partial frame: 16-bit stereo gives 4, so
    // 1002 bytes make 250 frames.
    unsigned long frames = pcmBytes / (channels * bits / 8);
    if (frames == 0) return nullptr;

    SAMPLE* sample = create_sample(bits, channels == 2, static_cast<int>(rate), frames);
    if (!sample) return nullptr;
    unsigned long values = frames * channels;
    if (bits == 8) {
        std::memcpy(sample->data, pcm, values);  // 8-bit WAV is unsigned, as Allegro's
    } else {
        auto* out = static_cast<unsigned short*>(sample->data);
        // WAV's 16-bit samples are signed; flipping the top bit turns them into unsigned ones, so
        // 0 becomes 0x8000 and -32768 becomes 0.
        for (unsigned long i = 0; i < values; i++)
            out[i] = static_cast<unsigned short>(readLe16(pcm + 2 * i) ^ 0x8000);
    }
    return sample;
}

SAMPLE* decodeOggImage(const unsigned char* image, long length) {
    if (!image || length <= 0) return nullptr;
    MemoryStream stream{image, length, 0};
    // The close callback is null because the stream lives on this stack and owns nothing to free.
    ov_callbacks callbacks{streamRead, streamSeek, nullptr, streamTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return nullptr;

    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    const long rate = info ? info->rate : 0;
    std::vector<char> pcm;
    if (channels >= 1 && channels <= 2 && rate > 0 && rate <= 192000) {
        char block[8192];
        int section = 0;
        for (;;) {
            // Unsigned 16-bit little-endian words: Allegro's own sample layout.
            long got = ov_read(&file, block, sizeof block, 0, 2, 0, &section);
            // A hole is a gap in the decoded data; reading goes on after it instead of stopping.
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            const vorbis_info* now = ov_info(&file, section);
            if (!now || now->channels != channels) break;  // a chained stream we cannot join
            pcm.insert(pcm.end(), block, block + got);
        }
    }
    // Cleared on every path once open succeeded, before the empty check, so the decoder never
    // outlives this call.
    ov_clear(&file);

    if (pcm.empty()) return nullptr;
    // Each frame is 2 bytes per channel; any trailing partial frame is dropped.
    unsigned long frames = pcm.size() / (2 * channels);
    SAMPLE* sample = create_sample(16, channels == 2, static_cast<int>(rate), frames);
    if (!sample) return nullptr;
    std::memcpy(sample->data, pcm.data(), frames * 2 * channels);
    return sample;
}

SAMPLE* decodeSampleImage(const unsigned char* image, long length) {
    if (!image || length < 4) return nullptr;
    if (std::memcmp(image, "RIFF", 4) == 0) return decodeWaveImage(image, length);
    if (std::memcmp(image, "OggS", 4) == 0) return decodeOggImage(image, length);
    return nullptr;
}
