/*
 * Builds in-memory sound images for the tests: a RIFF WAVE PCM image laid out by hand and an Ogg
 * Vorbis stream made with libvorbisenc, both carrying the same sine tone, with channel 0 positive
 * and every other channel negated. putLe16 and putLe32 write little-endian fields into a buffer
 * the caller has already sized; wave uses them for its header and 16-bit samples. The Ogg path
 * emits the three header packets first, then feeds samples in chunks through analysis, bitrate
 * management and paging, appending each page's header and then its body.
 */
#include "TestImages.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace testimages {

namespace {

// Phase is 2π·hz·frame/rate, so at rate 8000 and 1000 Hz, frame 2 lands on sin(π/2) and returns
// the full amplitude.
double tone(int frame, int rate, double hz, double amplitude) {
    return amplitude * std::sin(2.0 * M_PI * hz * frame / rate);
}

void append(Bytes& out, const void* data, long size) {
    const auto* p = static_cast<const unsigned char*>(data);
    out.insert(out.end(), p, p + size);
}

}  // namespace

// Does not grow the buffer: at + 1 must already be in range, and only the low 16 bits of value are
// kept.
void putLe16(Bytes& image, std::size_t at, unsigned value) {
    image[at] = value & 0xFF;
    image[at + 1] = (value >> 8) & 0xFF;
}

void putLe32(Bytes& image, std::size_t at, unsigned long value) {
    for (int i = 0; i < 4; i++) image[at + i] = (value >> (8 * i)) & 0xFF;
}

// The header is 44 bytes and the data holds frames·channels·(bits/8) bytes; 100 stereo 16-bit
// frames give 400 data bytes, a 444-byte image and a RIFF size field of 436.
Bytes wave(int bits, int channels, int rate, int frames, double hz, double amplitude) {
    const int bytesPerValue = bits / 8;
    const unsigned long dataBytes = static_cast<unsigned long>(frames) * channels * bytesPerValue;
    Bytes image(44 + dataBytes);
    std::memcpy(&image[0], "RIFF", 4);
    putLe32(image, 4, 36 + dataBytes);
    std::memcpy(&image[8], "WAVEfmt ", 8);
    putLe32(image, 16, 16);
    putLe16(image, 20, 1);
    putLe16(image, 22, channels);
    putLe32(image, 24, rate);
    putLe32(image, 28, static_cast<unsigned long>(rate) * channels * bytesPerValue);
    putLe16(image, 32, channels * bytesPerValue);
    putLe16(image, 34, bits);
    std::memcpy(&image[36], "data", 4);
    putLe32(image, 40, dataBytes);
    size_t at = 44;
    for (int f = 0; f < frames; f++) {
        for (int c = 0; c < channels; c++) {
            // Channel 0 carries the tone and every other channel its negation, so channels can be
            // told apart after playback.
            double v = tone(f, rate, hz, amplitude) * (c == 0 ? 1 : -1);
            if (bits == 8) {
                // 8-bit PCM is unsigned around 128, so amplitude ±1 maps to 1..255.
                image[at++] = static_cast<unsigned char>(128 + std::lround(v * 127));
            } else {
                // Masking a negative value keeps its two's-complement low half: -1 becomes 0xFFFF.
                putLe16(image, at, static_cast<unsigned>(std::lround(v * 32767)) & 0xFFFF);
                at += 2;
            }
        }
    }
    return image;
}

Bytes ogg(int channels, int rate, int frames, double hz, double amplitude) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bitrate at quality 0.4; the test cannot go on without an encoder, so failure
    // aborts.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    Bytes out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    // The three header packets must begin the stream; flushing forces them onto their own pages
    // before any audio.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) {
        append(out, page.header, page.header_len);
        append(out, page.body, page.body_len);
    }

    const int chunk = 1024;
    for (int done = 0;;) {
        // Chunks of at most 1024 frames: 2500 frames go in as 1024, 1024, 452, then 0.
        int count = frames - done < chunk ? frames - done : chunk;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int f = 0; f < count; f++)
                for (int c = 0; c < channels; c++)
                    buffer[c][f] = static_cast<float>(tone(done + f, rate, hz, amplitude) * (c == 0 ? 1 : -1));
            done += count;
        }
        vorbis_analysis_wrote(&dsp, count);  // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    append(out, page.header, page.header_len);
                    append(out, page.body, page.body_len);
                }
            }
        }
        // The loop runs once more with count 0 so that the end-of-stream blocks are drained before
        // leaving.
        if (count == 0) break;
    }
    // Flushes the last partly filled page, which pageout alone would hold back.
    while (ogg_stream_flush(&stream, &page)) {
        append(out, page.header, page.header_len);
        append(out, page.body, page.body_len);
    }

    // Frees the encoder state in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace testimages
