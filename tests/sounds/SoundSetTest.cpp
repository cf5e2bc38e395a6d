/*
 * Checks the sound set that soundset::write lays out in a directory: one file per catalog slot,
 * effect slots as mono 16-bit PCM WAVE at the mixing rate and the music slot as a header followed
 * by an Ogg Vorbis image. The suite writes once in SetUpTestSuite and shares the bytes with every
 * test through static members; only the determinism test writes a second copy. A chunk-walking
 * WAVE parser turns effects into samples in -1..1, and libvorbisfile decodes the music image from
 * memory through callbacks, either seekable or as a forward-only stream.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sounds/SoundCatalog.h"
#include "sounds/SoundSet.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr double kFullScale = 32767.0;

Bytes readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The top byte is widened to 32 bits before shifting by 24, because an int-promoted byte of 128 or
// more would overflow the signed shift.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
// Returns false rather than reading past the end when fewer than four bytes remain.
bool tagAt(const Bytes& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

// What a WAV file says about itself, read chunk by chunk as a loader would.
struct Wave {
    bool riff = false;
    std::uint32_t riffSize = 0;
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool hasData = false;
    std::vector<double> samples;  // -1..1
};

// Walks chunks after the 12-byte RIFF/WAVE preamble and stops at the first chunk whose declared
// size runs past the end. Sample data is read only when an earlier fmt chunk of at least 16 bytes
// said 16 bits. Odd-sized chunks are padded to even: a 7-byte chunk at 12 puts the next at 12 + 8
// + 7 + 1 = 28.
Wave parseWave(const Bytes& b) {
    Wave w;
    w.riff = tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE");
    if (!w.riff) return w;
    w.riffSize = le32(b, 4);
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) break;
        if (tagAt(b, at, "fmt ") && size >= 16) {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = int(le32(b, body + 4));
            w.bits = le16(b, body + 14);
        } else if (tagAt(b, at, "data") && w.bits == 16) {
            w.hasData = true;
            // A trailing odd byte is ignored rather than read as half a sample.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(std::int16_t(le16(b, body + i)) / kFullScale);
        }
        at = body + size + (size & 1);
    }
    return w;
}

// The music image, read from memory exactly as the sound layer is handed it.
struct Memory {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// Behaves like fread: copies what remains up to the request and returns whole items, so 0 at the
// end tells vorbisfile the stream is over.
std::size_t memRead(void* out, std::size_t size, std::size_t count, void* source) {
    Memory* m = static_cast<Memory*>(source);
    const std::size_t n = std::min(size * count, m->size - m->pos);
    std::memcpy(out, m->data + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}
// Refuses any target outside 0..size; the exact end is allowed, as a file seek to the end would
// be.
int memSeek(void* source, ogg_int64_t offset, int whence) {
    Memory* m = static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    if (base + offset < 0 || base + offset > ogg_int64_t(m->size)) return -1;
    m->pos = std::size_t(base + offset);
    return 0;
}
long memTell(void* source) { return long(static_cast<Memory*>(source)->pos); }

struct Decoded {
    bool opened = false;
    int channels = 0;
    long rate = 0;
    double seconds = 0.0;
    std::vector<float> samples;
};

// Leaving seek and tell null makes vorbisfile treat the image as an unseekable stream, which is
// why the total time is only asked for in seekable mode. If opening fails, opened stays false and
// no samples are kept. Only channel 0 is kept, which covers the mono music.
Decoded decodeOgg(const std::uint8_t* data, std::size_t size, bool seekable) {
    Decoded d;
    Memory memory{data, size, 0};
    const ov_callbacks callbacks{memRead, seekable ? memSeek : nullptr, nullptr, seekable ? memTell : nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return d;
    d.opened = true;
    const vorbis_info* info = ov_info(&file, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    d.seconds = seekable ? ov_time_total(&file, -1) : 0.0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // n counts frames per channel; 0 marks the end and a negative value an error, and both
        // stop the loop.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0) break;
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return d;
}

double peakOf(const std::vector<double>& s) {
    double p = 0.0;
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}
// An empty list gives 0 rather than dividing by zero.
double rmsOf(const std::vector<double>& s) {
    double sum = 0.0;
    for (double x : s) sum += x * x;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// Removes what an earlier run left behind, so every file counted afterwards comes from this run;
// the directory itself is not created here.
fs::path freshDirectory(const char* name) {
    const fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    return dir;
}

class SoundSetTest : public testing::Test {
protected:
    // A slot file that fails to open reads back as an empty vector, which the first test reports
    // per slot.
    static void SetUpTestSuite() {
        dir_ = freshDirectory("wobbin_sounds_a");
        problem_ = soundset::write(dir_.string());
        for (int slot = 0; slot < catalog::kSlotCount; slot++) files_[slot] = readFile(dir_ / soundset::fileName(slot));
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static bool isMusic(int slot) { return slot == catalog::kMusicSlot; }

    static inline fs::path dir_;
    static inline std::string problem_;
    static inline Bytes files_[catalog::kSlotCount];
};

TEST_F(SoundSetTest, WritesTwentySixNamedFiles) {
    EXPECT_EQ(problem_, "");
    EXPECT_EQ(soundset::fileName(0), "slot00.wav");
    EXPECT_EQ(soundset::fileName(19), "slot19.bin");
    EXPECT_EQ(soundset::fileName(25), "slot25.wav");
    int count = 0;
    // Counts only regular files, so stray subdirectories would not pass as sounds.
    for (const auto& entry : fs::directory_iterator(dir_)) count += entry.is_regular_file();
    EXPECT_EQ(count, 26);
    for (int slot = 0; slot < catalog::kSlotCount; slot++) EXPECT_FALSE(files_[slot].empty()) << slot;
}

TEST_F(SoundSetTest, EffectsAreMonoPcmWavesAtTheMixingRate) {
    for (int slot = 0; slot < catalog::kSlotCount; slot++) {
        if (isMusic(slot)) continue;
        const Wave w = parseWave(files_[slot]);
        ASSERT_TRUE(w.riff) << slot;
        // The RIFF size counts everything after the 8-byte tag and size field.
        EXPECT_EQ(w.riffSize, files_[slot].size() - 8) << slot;
        EXPECT_EQ(w.format, 1) << slot;
        EXPECT_EQ(w.channels, 1) << slot;
        EXPECT_EQ(w.rate, kRate) << slot;
        EXPECT_EQ(w.bits, 16) << slot;
        EXPECT_TRUE(w.hasData) << slot;
        // Holds only if the file is a 44-byte header and 16-bit data, with no extra chunks.
        EXPECT_EQ(44 + 2 * w.samples.size(), files_[slot].size()) << slot;
    }
}

TEST_F(SoundSetTest, EffectsPeakAtMinusThreeDecibelsAndAreClearlyAudible) {
    for (int slot = 0; slot < catalog::kSlotCount; slot++) {
        if (isMusic(slot)) continue;
        const Wave w = parseWave(files_[slot]);
        const double peak = peakOf(w.samples);
        // The peak must sit within one 16-bit step of catalog::kPeak.
        EXPECT_LE(peak, catalog::kPeak + 1.0 / kFullScale) << slot;
        EXPECT_GE(peak, catalog::kPeak - 1.0 / kFullScale) << slot;
        EXPECT_GT(rmsOf(w.samples), 0.08) << slot;
    }
}

TEST_F(SoundSetTest, EffectLengthsSuitTheirEvents) {
    struct Range { double lo, hi; };
    for (int slot = 0; slot < catalog::kSlotCount; slot++) {
        if (isMusic(slot)) continue;
        Range range{0.08, 1.6};  // short effects
        if (slot == 1) range = {2.0, 4.0};    // power-on loop
        if (slot == 8) range = {1.5, 3.0};    // game over phrase
        if (slot == 20) range = {1.5, 3.0};   // beer jingle
        if (slot == 21) range = {8.0, 15.0};  // victory music
        // Length comes from the sample count: 44100 samples at 22050 Hz are 2.0 seconds.
        const double seconds = double(parseWave(files_[slot]).samples.size()) / kRate;
        EXPECT_GE(seconds, range.lo) << slot;
        EXPECT_LE(seconds, range.hi) << slot;
    }
}

TEST_F(SoundSetTest, EffectsStartAndStopWithoutAClickAndTheLoopJoinsSmoothly) {
    for (int slot = 0; slot < catalog::kSlotCount; slot++) {
        if (isMusic(slot)) continue;
        const std::vector<double> s = parseWave(files_[slot]).samples;
        ASSERT_GT(s.size(), 2u) << slot;
        EXPECT_LT(std::fabs(s.front()), 0.02) << slot;
        if (catalog::isLoop(slot))
            EXPECT_LT(std::fabs(s.back() - s.front()), 0.05) << slot;  // the wrap is just one more step
        else
            EXPECT_LT(std::fabs(s.back()), 0.01) << slot;
    }
}

TEST_F(SoundSetTest, MusicFileIsAHeaderThenAnOggImageOfExactlyTheLoadedLength) {
    const Bytes& music = files_[catalog::kMusicSlot];
    // An exact size, so any change to the music bytes shows up here first.
    ASSERT_EQ(music.size(), 286570u);
    EXPECT_TRUE(tagAt(music, soundset::kMusicHeaderBytes, "OggS"));
    EXPECT_FALSE(tagAt(music, 0, "OggS"));  // the sound bank skips the header, it must not look like the stream
}

TEST_F(SoundSetTest, MusicDecodesFromMemoryToALongSeamlessLoop) {
    const Bytes& music = files_[catalog::kMusicSlot];
    ASSERT_EQ(music.size(), soundset::kMusicHeaderBytes + soundset::kMusicImageBytes);
    const std::uint8_t* image = music.data() + soundset::kMusicHeaderBytes;

    const Decoded seekable = decodeOgg(image, soundset::kMusicImageBytes, true);
    ASSERT_TRUE(seekable.opened);
    EXPECT_EQ(seekable.channels, 1);
    EXPECT_EQ(seekable.rate, kRate);
    EXPECT_GE(seekable.seconds, 60.0);
    EXPECT_LE(seekable.seconds, 100.0);
    EXPECT_GE(seekable.samples.size(), std::size_t(60 * kRate));
    // Decoded length and reported duration must agree to 1 ms, about 22 samples at this rate.
    EXPECT_NEAR(double(seekable.samples.size()) / kRate, seekable.seconds, 0.001);

    // A streaming reader runs into the zero padding after the last page; it must stop cleanly there.
    const Decoded streamed = decodeOgg(image, soundset::kMusicImageBytes, false);
    ASSERT_TRUE(streamed.opened);
    // The forward-only reader must yield as many samples as the seekable one.
    EXPECT_EQ(streamed.samples.size(), seekable.samples.size());

    const std::vector<float>& s = seekable.samples;
    ASSERT_FALSE(s.empty());
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_LT(peak, 0.9f);  // lossy coding overshoots a little; it must stay well clear of clipping
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(std::fabs(s.front()), 0.03f);
    // The loop point must join without a jump, as the effect loops do.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
}

// A second write into another directory must give byte-identical files for every slot.
TEST_F(SoundSetTest, SameSourcesGiveTheSameBytes) {
    const fs::path again = freshDirectory("wobbin_sounds_b");
    ASSERT_EQ(soundset::write(again.string()), "");
    for (int slot = 0; slot < catalog::kSlotCount; slot++)
        EXPECT_TRUE(readFile(again / soundset::fileName(slot)) == files_[slot]) << slot;
    fs::remove_all(again);
}

}  // namespace
