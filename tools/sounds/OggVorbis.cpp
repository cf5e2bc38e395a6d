/*
 * Encodes a Track into an in-memory Ogg Vorbis file with libvorbis and libogg. After VBR setup,
 * the three header packets are flushed to pages of their own. The samples are then fed in blocks
 * of up to kBlock, and each block is drained at once through analysis, the bitrate manager and the
 * Ogg stream into pages appended to the output. Once every sample is fed, the end of input is
 * signalled and draining continues until the end-of-stream page is written; then all encoder and
 * stream state is cleared.
 */
#include "sounds/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace oggvorbis {
namespace {

constexpr int kSerial = 0x57B1;  // fixed instead of random: the output must be reproducible
constexpr long kBlock = 1024;

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> encode(const Track& track, float quality) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // The encoder is set up for one channel at the track's rate; if libvorbis rejects the setup,
    // an empty vector is returned.
    if (vorbis_encode_init_vbr(&info, 1, Track::kRate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Wobbin");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet header, headerComment, headerCode;
    // The identification, comment and codebook headers must come before any audio packets.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers get pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    std::size_t fed = 0;
    bool finished = false;
    while (!finished) {
        if (fed < track.size()) {
            // Up to 1024 samples go in per call; buffer[0] is the only channel.
            const long count = long(std::min<std::size_t>(kBlock, track.size() - fed));
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            std::memcpy(buffer[0], track.samples.data() + fed, sizeof(float) * std::size_t(count));
            vorbis_analysis_wrote(&dsp, int(count));
            fed += std::size_t(count);
        } else {
            // Writing zero samples tells libvorbis that the input has ended; this repeats on every
            // pass until the last page appears.
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With a null packet, the output goes through the bitrate manager, which hands the
            // packets back through vorbis_bitrate_flushpacket.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    // The outer loop ends only after the page flagged end-of-stream has been
                    // appended.
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
    }

    // State is torn down in the reverse order of its setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace oggvorbis
