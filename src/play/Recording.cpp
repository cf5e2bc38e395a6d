/*
 * Reads and writes the recording file. Its layout is an eight-byte magic, a two-byte format, a
 * four-byte total length, the header (seed, from format 2 a data digest, four setting bytes), the
 * run-length input, the events, the digests and the end record, followed by a 64-bit FNV-1a
 * checksum of every byte before it. Fixed-width fields are little-endian; counts, key bits and
 * ticks are LEB128 varints. encode builds the bytes in a Writer and patches the length in
 * afterwards. decode checks magic, format, length and checksum before reading any field, then a
 * Reader parses the sections in order and consistent cross-checks them; load and save only move
 * the bytes.
 */
#include "play/Recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "play/Fnv1a.h"
#include "play/TickInput.h"

namespace {
constexpr char kMagic[8] = {'W', 'O', 'B', 'R', 'E', 'P', 'L', 'Y'};
// 8 bytes of magic, 2 of format, 4 of length.
constexpr std::size_t kPreamble = 14;  // magic, format, length
constexpr std::size_t kChecksumSize = 8;
// Far beyond any game (a run-length coded hour of play is a few hundred
// kilobytes), small enough to read whole.
constexpr long kLargestFile = 64L << 20;

std::uint64_t checksum(const std::uint8_t* bytes, std::size_t size) {
    Fnv1a hash;
    for (std::size_t i = 0; i < size; i++) hash.addByte(bytes[i]);
    return hash.value();
}

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    // Writes the low `size` bytes of v, lowest first.
    void fixed(std::uint64_t v, int size) {
        for (int i = 0; i < size; i++) u8(static_cast<std::uint32_t>((v >> (8 * i)) & 0xFF));
    }
    // Unsigned LEB128: seven bits a byte, low bits first.
    void varint(std::uint32_t v) {
        while (v >= 0x80) {
            u8((v & 0x7F) | 0x80);
            v >>= 7;
        }
        u8(v);
    }
};

// Every read is checked against the end of the bytes; the first failure
// stops the reading and keeps its reason.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes(bytes), end(end) {}

    // pos never passes end, so end - pos cannot wrap.
    bool fixed(std::uint64_t& v, int size) {
        if (end - pos < static_cast<std::size_t>(size)) return fail("it ends inside a field");
        v = 0;
        for (int i = 0; i < size; i++) v |= static_cast<std::uint64_t>(bytes[pos++]) << (8 * i);
        return true;
    }
    bool u8(int& v) {
        std::uint64_t w;
        if (!fixed(w, 1)) return false;
        v = static_cast<int>(w);
        return true;
    }
    bool u32(std::uint32_t& v) {
        std::uint64_t w;
        if (!fixed(w, 4)) return false;
        v = static_cast<std::uint32_t>(w);
        return true;
    }
    bool varint(std::uint32_t& v) {
        v = 0;
        // At most five bytes: at shift 28 only four bits of a 32-bit value remain, so 0xFFFFFFFF
        // ends with the byte 0x0F.
        for (int shift = 0; shift < 35; shift += 7) {
            if (pos == end) return fail("it ends inside a number");
            const std::uint8_t b = bytes[pos++];
            if (shift == 28 && b > 0x0F) return fail("a number is too large");
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            // A number has one way to be written, so a file that reads
            // writes back the same bytes: no high bytes of zero.
            if (!(b & 0x80)) return b != 0 || shift == 0 || fail("a number is written longer than it is");
        }
        return fail("a number is too large");
    }
    // Always returns false so that a check can return it directly; later reasons are dropped.
    bool fail(const std::string& why) {
        if (problem.empty()) problem = why;
        return false;
    }
    bool atEnd() const { return pos == end; }

    std::string problem;

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t end;
    // Reading begins after the preamble, which decode has already checked.
    std::size_t pos = kPreamble;
};

bool isPause(int kind) { return kind == Recording::PAUSE || kind == Recording::PAUSE_QUIT; }

bool readHeader(Reader& in, Recording& r) {
    // The data digest is present only from format 2 on, matching encode.
    if (!in.u32(r.seed) || (r.format >= 2 && !in.fixed(r.dataDigest, 8)) || !in.u8(r.difficulty) || !in.u8(r.lowDetail) ||
        !in.u8(r.beerChallenge) || !in.u8(r.graceFromPower))
        return false;
    if (r.difficulty < 1 || r.difficulty > 4)
        return in.fail("difficulty " + std::to_string(r.difficulty) + " is not 1 to 4");
    if (r.lowDetail > 1 || r.beerChallenge > 1 || r.graceFromPower > 1)
        return in.fail("a setting is neither 0 nor 1");
    return true;
}

// The tick total is summed in 64 bits, so many long runs cannot wrap before consistent compares it
// with the recorded length.
bool readRuns(Reader& in, Recording& r, std::uint64_t& ticks) {
    std::uint32_t count;
    if (!in.varint(count)) return false;
    ticks = 0;
    for (std::uint32_t i = 0; i < count; i++) {
        std::uint32_t bits, length;
        if (!in.varint(bits) || !in.varint(length)) return false;
        if (bits > TickInput::kAllBits) return in.fail("a tick holds unknown keys");
        if (length == 0) return in.fail("a run of input has no ticks");
        r.runs.push_back({static_cast<std::uint16_t>(bits), length});
        ticks += length;
    }
    return true;
}

bool readEvents(Reader& in, Recording& r) {
    std::uint32_t count;
    if (!in.varint(count)) return false;
    for (std::uint32_t i = 0; i < count; i++) {
        int kind;
        Recording::Event e{};
        if (!in.u8(kind) || !in.varint(e.tick)) return false;
        if (kind < Recording::START || kind > Recording::PAUSE_QUIT)
            return in.fail("an event of unknown kind " + std::to_string(kind));
        e.kind = static_cast<Recording::EventKind>(kind);
        if (isPause(kind) && !in.varint(e.pausedTicks)) return false;
        // Ticks must not decrease; several events on one tick are allowed.
        if (!r.events.empty() && e.tick < r.events.back().tick)
            return in.fail("the events are out of order");
        r.events.push_back(e);
    }
    return true;
}

bool readDigests(Reader& in, Recording& r) {
    std::uint32_t count;
    if (!in.varint(count)) return false;
    for (std::uint32_t i = 0; i < count; i++) {
        std::uint32_t digest;
        if (!in.u32(digest)) return false;
        r.digests.push_back(digest);
    }
    return true;
}

bool readEnd(Reader& in, Recording& r) {
    std::uint32_t score;
    std::uint64_t digest;
    if (!in.u8(r.ending) || !in.u32(r.ticks) || !in.u32(score) || !in.u32(r.checkpointsPassed) ||
        !in.fixed(digest, 8))
        return false;
    // The score travels as its 32-bit pattern, so negative scores come back as written.
    r.score = static_cast<std::int32_t>(score);
    r.finalDigest = digest;
    // The ending must lie between DIED and QUIT.
    if (r.ending < Recording::DIED || r.ending > Recording::QUIT)
        return in.fail("it ends in an unknown way");
    return true;
}

// What the parts say of each other: the input covers every tick, the events
// lie within the game and only its last one may end it, the digests are as
// many as its length gives.
bool consistent(Reader& in, const Recording& r, std::uint64_t inputTicks) {
    // Example: a game ended by QUIT at tick 900 needs runs totalling 900 ticks and a last event,
    // LEAVE or PAUSE_QUIT, stamped at 900; no earlier event may be of those kinds.
    if (inputTicks != r.ticks) return in.fail("its input does not cover its ticks");
    for (std::size_t i = 0; i < r.events.size(); i++) {
        const Recording::Event& e = r.events[i];
        const bool ends = e.kind == Recording::LEAVE || e.kind == Recording::PAUSE_QUIT;
        const bool last = i + 1 == r.events.size();
        if (e.tick > r.ticks || (isPause(e.kind) && e.tick == 0))
            return in.fail("an event lies outside the game");
        if (ends != (last && r.ending == Recording::QUIT) || (ends && e.tick != r.ticks))
            return in.fail("its events do not end it as it says");
    }
    // A QUIT must be made by an event, so it cannot come with none.
    if (r.ending == Recording::QUIT && r.events.empty())
        return in.fail("its events do not end it as it says");
    if (r.digests.size() != r.expectedDigests()) return in.fail("it has the wrong number of digests");
    return true;
}
}  // namespace

// Example: ticks with bits 4, 4, 0 give the runs {4, 2} and {0, 1}.
void Recording::addInput(std::uint16_t bits) {
    if (!runs.empty() && runs.back().bits == bits)
        runs.back().ticks++;
    else
        runs.push_back({bits, 1});
}

std::size_t Recording::expectedDigests() const {
    // Every ending but ESC in the ready state comes inside a tick, which so
    // does not run to its end.
    const bool leftReady = !events.empty() && events.back().kind == LEAVE;
    // With D for kDigestTicks: a game that dies inside tick 2D completes 2D - 1 ticks and needs 1
    // + 1 = 2 digests; one left in ready after 2D ticks needs 1 + 2 = 3. Zero ticks needs only the
    // ready digest.
    const std::uint32_t completed = leftReady || ticks == 0 ? ticks : ticks - 1;
    return 1 + completed / kDigestTicks;
}

std::vector<std::uint8_t> Recording::encode() const {
    Writer out;
    for (char c : kMagic) out.u8(static_cast<std::uint8_t>(c));
    out.fixed(format, 2);
    // Bytes 10 to 13, written over once the size is known.
    out.fixed(0, 4);  // the length, filled in below
    out.fixed(seed, 4);
    if (format >= 2) out.fixed(dataDigest, 8);
    for (int v : {difficulty, lowDetail, beerChallenge, graceFromPower}) out.u8(static_cast<std::uint32_t>(v));
    out.varint(static_cast<std::uint32_t>(runs.size()));
    for (const Run& run : runs) {
        out.varint(run.bits);
        out.varint(run.ticks);
    }
    out.varint(static_cast<std::uint32_t>(events.size()));
    for (const Event& e : events) {
        out.u8(e.kind);
        out.varint(e.tick);
        if (isPause(e.kind)) out.varint(e.pausedTicks);
    }
    out.varint(static_cast<std::uint32_t>(digests.size()));
    for (std::uint32_t d : digests) out.fixed(d, 4);
    out.u8(static_cast<std::uint32_t>(ending));
    out.fixed(ticks, 4);
    out.fixed(static_cast<std::uint32_t>(score), 4);
    out.fixed(checkpointsPassed, 4);
    out.fixed(finalDigest, 8);

    // The length counts the checksum that is about to be appended.
    const std::size_t length = out.bytes.size() + kChecksumSize;
    for (int i = 0; i < 4; i++) out.bytes[10 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    // The checksum covers the patched length, so a changed length is caught too.
    out.fixed(checksum(out.bytes.data(), out.bytes.size()), 8);
    return out.bytes;
}

std::string Recording::decode(const std::vector<std::uint8_t>& bytes, Recording& out) {
    // out is reset first, so a failure leaves an empty recording behind.
    out = Recording{};
    const std::size_t size = bytes.size();
    if (size < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return "not a Wobbin recording";
    if (size < kPreamble) return "cut short: " + std::to_string(size) + " bytes";
    // The format is read little-endian from bytes 8 and 9.
    const unsigned format = bytes[8] | bytes[9] << 8;
    if (format > kFormat)
        return "recorded by a newer Wobbin (format " + std::to_string(format) +
               "; this one reads format " + std::to_string(kFormat) + ")";
    if (format == 0) return "damaged: it names format 0";
    std::size_t length = 0;
    for (int i = 0; i < 4; i++) length |= static_cast<std::size_t>(bytes[10 + i]) << (8 * i);
    // At least the preamble and the checksum, so the checksum can be located.
    if (length < kPreamble + kChecksumSize) return "damaged: its length is too small";
    if (size < length)
        return "cut short: " + std::to_string(size) + " of " + std::to_string(length) + " bytes";
    // Extra bytes after the stated length are rejected rather than ignored.
    if (size > length) return "damaged: " + std::to_string(size - length) + " bytes past its end";
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < kChecksumSize; i++)
        stored |= static_cast<std::uint64_t>(bytes[length - kChecksumSize + i]) << (8 * i);
    if (stored != checksum(bytes.data(), length - kChecksumSize))
        return "damaged: its checksum does not match";

    out.format = static_cast<std::uint16_t>(format);
    // The Reader's end stops before the checksum.
    Reader in(bytes, length - kChecksumSize);
    std::uint64_t inputTicks = 0;
    // The chain stops at the first failing part, and in.problem holds that part's reason.
    const bool read = readHeader(in, out) && readRuns(in, out, inputTicks) && readEvents(in, out) &&
                      readDigests(in, out) && readEnd(in, out) &&
                      (in.atEnd() || in.fail("it holds more than a game")) &&
                      consistent(in, out, inputTicks);
    if (read) return "";
    out = Recording{};
    return "damaged: " + in.problem;
}

std::string Recording::save(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = encode();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    // errno is cleared so that a short write which sets no error can be told apart from one that
    // does.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return "";
    // The write's own error is preferred, then the close's; EIO is used when neither names one.
    const int error = !written && writeError ? writeError : errno;
    return std::strerror(error ? error : EIO);
}

// Probes whether path can be written: opening it for appending leaves an existing file's contents
// alone, and a file created only by this probe is removed again.
std::string Recording::canSave(const std::string& path) {
    std::FILE* existing = std::fopen(path.c_str(), "rb");
    if (existing) std::fclose(existing);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return std::strerror(errno);
    std::fclose(f);
    if (!existing) std::remove(path.c_str());
    return "";
}

std::string Recording::load(const std::string& path, Recording& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::strerror(errno);
    std::vector<std::uint8_t> bytes;
    // Reads in 64 KiB chunks, checking the size after each so a huge file is refused early.
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > static_cast<std::size_t>(kLargestFile)) {
            std::fclose(f);
            return "too large to be a Wobbin recording";
        }
    }
    // ferror tells a read failure apart from the end of the file.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return "cannot be read";
    return decode(bytes, out);
}
