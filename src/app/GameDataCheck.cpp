#include "app/GameDataCheck.h"

#include <allegro.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

#include "app/GameData.h"
#include "play/Fnv1a.h"

// The uncompressed datafile layout, all numbers big-endian:
//   "slh." "ALL." count, then per object: any number of properties
//   ("prop", property type, size, bytes), then the object's type, its size
//   in the file, its size once loaded (the same, or negative when the object
//   is compressed) and its bytes.
namespace {

// A big file is refused rather than read whole; the game's own is a few MB.
constexpr std::uintmax_t kLargestFile = 1u << 30;

std::string problem(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

class Reader {
public:
    Reader(const unsigned char* data, std::size_t length) : data(data), length(length) {}

    std::size_t pos() const { return at; }
    std::size_t left() const { return length - at; }
    bool has(std::uint64_t n) const { return n <= left(); }
    void skip(std::size_t n) { at += n; }
    int u8() { return data[at++]; }
    int be16() {
        int v = data[at] << 8 | data[at + 1];
        at += 2;
        return v;
    }
    std::int32_t be32() {
        std::uint32_t v = static_cast<std::uint32_t>(data[at]) << 24 | data[at + 1] << 16 |
                          data[at + 2] << 8 | data[at + 3];
        at += 4;
        return static_cast<std::int32_t>(v);
    }

private:
    const unsigned char* data;
    std::size_t length;
    std::size_t at = 0;
};

// Bytes per stored pixel for the depths the loader reads, 0 for any other.
// 32-bit pixels are stored as red, green and blue; a negative depth marks
// 32-bit pixels stored with their alpha.
int bytesPerPixel(int bits) {
    switch (bits) {
        case 8: return 1;
        case 15:
        case 16: return 2;
        case 24:
        case 32: return 3;
        case -32: return 4;
        default: return 0;
    }
}

// Depth word, width, height, then exactly the pixels they promise.
std::string checkBitmap(Reader r, int index) {
    if (!r.has(6)) return problem("object %d (a picture) is cut short", index);
    const int bits = static_cast<std::int16_t>(r.be16());
    const int w = r.be16(), h = r.be16();
    const int bpp = bytesPerPixel(bits);
    if (bpp == 0) return problem("object %d (a picture) has an unknown colour depth %d", index, bits);
    if (w == 0 || h == 0) return problem("object %d (a picture) has no pixels", index);
    if (static_cast<std::uint64_t>(w) * h * bpp != r.left())
        return problem("object %d (a picture) is %dx%d, which does not fit its length", index, w, h);
    return "";
}

// The range-based font format: a zero word, the range count, then per range
// its depth byte (1 mono, else colour), first and last character and each
// glyph's width, height and bits. Every range must be of one kind, as the
// loader gives the whole font the drawing code of its last range.
std::string checkFont(Reader r, int index) {
    if (!r.has(4)) return problem("object %d (a font) is cut short", index);
    if (r.be16() != 0) return problem("object %d (a font) is in an old font format", index);
    const int ranges = r.be16();
    if (ranges == 0) return problem("object %d (a font) has no characters", index);
    int kind = -1;  // 1 mono, else the colour depth
    for (int n = 0; n < ranges; n++) {
        if (!r.has(9)) return problem("object %d (a font) is cut short", index);
        int depth = r.u8();
        if (depth == 255) depth = 1;
        if (depth == 0) depth = 8;  // older files mark colour ranges with 0
        if (depth != 1 && (depth < 8 || bytesPerPixel(depth) == 0))
            return problem("object %d (a font) has an unknown glyph depth %d", index, depth);
        if (kind != -1 && depth != kind)
            return problem("object %d (a font) mixes glyph depths", index);
        kind = depth;
        const std::int64_t first = r.be32(), last = r.be32();
        if (last < first) return problem("object %d (a font) has a range that ends before it begins", index);
        if (first < 0 || last > 0x10FFFF)
            return problem("object %d (a font) has characters outside Unicode", index);
        // Each glyph takes at least four bytes, so a damaged count runs out
        // of bytes long before it runs long.
        for (std::int64_t c = first; c <= last; c++) {
            if (!r.has(4)) return problem("object %d (a font) is cut short", index);
            const int w = r.be16(), h = r.be16();
            std::uint64_t bytes;
            if (depth == 1) {
                bytes = static_cast<std::uint64_t>((w + 7) / 8) * h;
            } else {
                if (w == 0 || h == 0) return problem("object %d (a font) has an empty colour glyph", index);
                bytes = static_cast<std::uint64_t>(w) * h * bytesPerPixel(depth);
            }
            if (!r.has(bytes)) return problem("object %d (a font) is cut short", index);
            r.skip(static_cast<std::size_t>(bytes));
        }
    }
    if (r.left() != 0) return problem("object %d (a font) is longer than its glyphs", index);
    return "";
}

const char* typeName(int type) {
    switch (type) {
        case DAT_BITMAP: return "a picture";
        case DAT_FONT: return "a font";
        default: return "sound data";
    }
}

}  // namespace

std::string checkGameDataImage(const unsigned char* image, std::size_t length) {
    Reader r(image, length);
    if (length == 0) return "it is empty";
    if (!r.has(4)) return "it is too short to be a data file";
    const std::int32_t pack = r.be32();
    if (pack == static_cast<std::int32_t>(F_PACK_MAGIC))
        return "it is compressed, and the game reads only uncompressed data files";
    const char* notDatafile = "it is not an Allegro data file (wrong magic number)";
    if (pack != static_cast<std::int32_t>(F_NOPACK_MAGIC)) return notDatafile;
    if (!r.has(8)) return "it ends inside its header";
    if (r.be32() != static_cast<std::int32_t>(DAT_MAGIC)) return notDatafile;
    const std::int32_t count = r.be32();
    if (count != entry::kCount) return problem("it holds %d objects instead of %d", count, entry::kCount);

    for (int i = 0; i < entry::kCount; i++) {
        std::int32_t type;
        for (;;) {
            if (r.left() == 0) return problem("it ends after %d of its %d objects", i, entry::kCount);
            if (!r.has(4)) return problem("it ends inside object %d", i);
            type = r.be32();
            if (type != DAT_PROPERTY) break;
            if (!r.has(8)) return problem("it ends inside a property of object %d", i);
            // Allegro's property lists end at this type: a property of it
            // would be taken for the end, and never freed.
            if (r.be32() == static_cast<std::int32_t>(DAT_END))
                return problem("a property of object %d has no type", i);
            const std::int32_t size = r.be32();
            if (size < 0 || !r.has(static_cast<std::uint64_t>(size)))
                return problem("a property of object %d runs past the end of the file", i);
            r.skip(static_cast<std::size_t>(size));
        }
        if (type != entry::kTypes[i])
            return problem("object %d is not of the expected type (%s)", i, typeName(entry::kTypes[i]));
        if (!r.has(8)) return problem("it ends inside object %d", i);
        const std::int32_t fileSize = r.be32(), memorySize = r.be32();
        if (memorySize < 0)
            return problem("object %d is compressed, and the game reads only uncompressed data files", i);
        if (fileSize != memorySize) return problem("the two sizes of object %d disagree", i);
        if (!r.has(static_cast<std::uint64_t>(memorySize)))
            return problem("object %d runs past the end of the file", i);

        const Reader body(image + r.pos(), static_cast<std::size_t>(memorySize));
        std::string bad;
        if (type == DAT_BITMAP) bad = checkBitmap(body, i);
        else if (type == DAT_FONT) bad = checkFont(body, i);
        if (!bad.empty()) return bad;
        r.skip(static_cast<std::size_t>(memorySize));
    }
    return "";
}

std::string checkGameDataFile(const std::string& path, std::uint64_t* digest) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Windows opens no folder as a file, where Linux opens it and fstat tells.
    std::error_code ec;
    if (!f && std::filesystem::is_directory(path, ec)) return "it is not a file";
    if (!f) return problem("it cannot be read (%s)", std::strerror(errno));
    std::vector<unsigned char> image;
    std::string bad;
    struct stat info;
    if (fstat(fileno(f), &info) != 0) {
        bad = problem("it cannot be read (%s)", std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        bad = "it is not a file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kLargestFile) {
        bad = "it is far larger than the game's data file";
    } else {
        image.resize(static_cast<std::size_t>(info.st_size));
        errno = 0;
        if (std::fread(image.data(), 1, image.size(), f) != image.size())
            bad = problem("it cannot be read (%s)", std::strerror(errno ? errno : EIO));
    }
    std::fclose(f);
    if (!bad.empty()) return bad;
    if (digest) {
        Fnv1a hash;
        for (unsigned char byte : image) hash.addByte(byte);
        *digest = hash.value();
    }
    return checkGameDataImage(image.data(), image.size());
}

DATAFILE* loadGameData(const std::string& path, std::string& problem) {
    std::uint64_t digest = 0;
    problem = checkGameDataFile(path, &digest);
    if (!problem.empty()) return nullptr;
    DATAFILE* data = load_datafile(path.c_str());
    if (const char* mismatch = describeGameDataProblem(data)) {
        problem = mismatch;
        if (data) unload_datafile(data);
        return nullptr;
    }
    gameDataDigest = digest;
    return data;
}
