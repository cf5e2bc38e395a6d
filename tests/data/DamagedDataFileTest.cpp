#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/GameData.h"
#include "app/GameDataCheck.h"
#include "sound/SampleImage.h"

// The generated data/wobbin.dat, damaged in every way a player's copy could
// be, through the same check and load the game uses at start-up.
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Where each object lies in the file: its first property, its type word,
// its body.
struct Span {
    size_t start, typeAt, body, size;
    int type;
};

long be32(const Bytes& b, size_t at) {
    return static_cast<long>(static_cast<int>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]));
}

void putBe32(Bytes& b, size_t at, long v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

void pushBe(Bytes& b, long v, int size) {
    for (int i = size - 1; i >= 0; i--) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

class DamagedDataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(WOBBIN_DATA_FILE, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
        // The file as our writer lays it out: each object has one NAME property.
        spans.clear();  // a repeated run sets the suite up again
        size_t at = 12;
        for (int i = 0; i < entry::kCount && at + 12 <= original.size(); i++) {
            Span s{};
            s.start = at;
            while (be32(original, at) == DAT_PROPERTY) at += 12 + be32(original, at + 8);
            s.typeAt = at;
            s.type = static_cast<int>(be32(original, at));
            s.size = static_cast<size_t>(be32(original, at + 8));
            s.body = at + 12;
            at = s.body + s.size;
            spans.push_back(s);
        }
        scratch = fs::temp_directory_path() / ("wobbin_damaged_" + std::to_string(getpid()) + ".dat");
    }
    static void TearDownTestSuite() { fs::remove(scratch); }
    void SetUp() override {
        ASSERT_FALSE(original.empty()) << "cannot read " << WOBBIN_DATA_FILE;
        ASSERT_EQ(spans.size(), static_cast<size_t>(entry::kCount));
        ASSERT_EQ(spans.back().body + spans.back().size, original.size());
    }

    // The file with one object's body replaced and its two sizes to match.
    static Bytes withBody(int index, const Bytes& body) {
        const Span& s = spans[index];
        Bytes b(original.begin(), original.begin() + static_cast<long>(s.typeAt + 4));
        pushBe(b, static_cast<long>(body.size()), 4);
        pushBe(b, static_cast<long>(body.size()), 4);
        b.insert(b.end(), body.begin(), body.end());
        b.insert(b.end(), original.begin() + static_cast<long>(s.body + s.size), original.end());
        return b;
    }

    static std::string check(const Bytes& image, size_t length) {
        return checkGameDataImage(image.data(), length);
    }
    static std::string check(const Bytes& image) { return check(image, image.size()); }

    // Writes the image and loads it as the game does.
    static DATAFILE* load(const Bytes& image, std::string& problem) {
        std::ofstream(scratch, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
        return loadGameData(scratch.string(), problem);
    }

    static Bytes original;
    static std::vector<Span> spans;
    static fs::path scratch;
};
Bytes DamagedDataFile::original;
std::vector<Span> DamagedDataFile::spans;
fs::path DamagedDataFile::scratch;

TEST_F(DamagedDataFile, TheIntactFilePassesAndLoads) {
    EXPECT_EQ(check(original), "");
    std::string problem;
    DATAFILE* data = loadGameData(WOBBIN_DATA_FILE, problem);
    ASSERT_NE(data, nullptr) << problem;
    unload_datafile(data);
}

TEST_F(DamagedDataFile, CutAtEveryObjectBoundaryOrInsideAnObject) {
    for (size_t cut : {size_t{0}, size_t{3}, size_t{6}, size_t{11}})
        EXPECT_NE(check(original, cut), "") << "cut at " << cut;
    for (int i = 0; i < entry::kCount; i++) {
        const Span& s = spans[i];
        EXPECT_EQ(check(original, s.start), "it ends after " + std::to_string(i) + " of its 57 objects");
        for (size_t cut : {s.start + 2, s.start + 10, s.typeAt, s.typeAt + 6, s.body, s.body + 3,
                           s.body + s.size / 2, s.body + s.size - 1}) {
            std::string problem = check(original, cut);
            EXPECT_TRUE(std::regex_search(problem, std::regex("(object|after) " + std::to_string(i) + "\\b")))
                << "object " << i << " cut at " << cut - s.start << ": \"" << problem << "\"";
        }
    }
    // Half the file and its first 100 bytes, through the game's own load.
    for (size_t length : {original.size() / 2, size_t{100}}) {
        std::string problem;
        EXPECT_EQ(load(Bytes(original.begin(), original.begin() + static_cast<long>(length)), problem), nullptr);
        EXPECT_NE(problem.find("runs past the end of the file"), std::string::npos) << problem;
    }
}

TEST_F(DamagedDataFile, WrongMagicOrCount) {
    Bytes b = original;
    b[3] = '!';  // "slh!": a compressed file
    EXPECT_EQ(check(b), "it is compressed, and the game reads only uncompressed data files");
    b = original;
    b[0] = 'X';
    EXPECT_EQ(check(b), "it is not an Allegro data file (wrong magic number)");
    b = original;
    b[5] = 'l';  // "ALL." becomes "AlL."
    EXPECT_EQ(check(b), "it is not an Allegro data file (wrong magic number)");
    for (long count : {56L, 58L, -1L, 0x7FFFFFFFL}) {
        b = original;
        putBe32(b, 8, count);
        EXPECT_EQ(check(b), "it holds " + std::to_string(count) + " objects instead of 57");
    }
}

TEST_F(DamagedDataFile, SizesThatDoNotFit) {
    const Span& sound = spans[1];
    Bytes b = original;
    putBe32(b, sound.typeAt + 4, 0x7FFFFFF0);
    putBe32(b, sound.typeAt + 8, 0x7FFFFFF0);
    EXPECT_EQ(check(b), "object 1 runs past the end of the file");
    b = original;
    putBe32(b, sound.typeAt + 8, static_cast<long>(sound.size) + 1);
    EXPECT_EQ(check(b), "the two sizes of object 1 disagree");
    b = original;
    putBe32(b, sound.typeAt + 4, -5);
    putBe32(b, sound.typeAt + 8, -5);
    EXPECT_EQ(check(b), "object 1 is compressed, and the game reads only uncompressed data files");
    b = original;
    putBe32(b, spans[3].start + 8, 0x40000000);  // the NAME property's size
    EXPECT_EQ(check(b), "a property of object 3 runs past the end of the file");
    b = original;
    putBe32(b, spans[3].start + 4, DAT_END);  // the NAME property's type
    EXPECT_EQ(check(b), "a property of object 3 has no type");
    b = original;
    putBe32(b, spans[4].typeAt, DAT_BITMAP);  // the text font
    EXPECT_EQ(check(b), "object 4 is not of the expected type (a font)");
}

// Dimensions that no longer fit the object's length: the loader would read
// or allocate by them.
TEST_F(DamagedDataFile, PictureAndFontHeadersThatDisagreeWithTheirLength) {
    const Span& bubble = spans[9];
    for (size_t at : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{5}}) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            Bytes b = original;
            b[bubble.body + at] ^= flip;
            std::string problem = check(b);
            EXPECT_EQ(problem.rfind("object 9 (a picture)", 0), 0u) << "byte " << at << ": " << problem;
        }
    }
    Bytes fifteen = original;
    fifteen[bubble.body + 1] = 15;  // 15 and 16 bits have the same pixel size: it still loads
    EXPECT_EQ(check(fifteen), "");
    const Span& font = spans[entry::kFontSmall];
    Bytes b = original;
    b[font.body + 1] = 8;  // an old fixed-size font
    EXPECT_EQ(check(b), "object 45 (a font) is in an old font format");
    b = original;
    b[font.body + 4] = 7;  // a glyph depth no loader knows
    EXPECT_EQ(check(b), "object 45 (a font) has an unknown glyph depth 7");
    b = original;
    putBe32(b, font.body + 9, 20);  // the last character before the first
    EXPECT_EQ(check(b), "object 45 (a font) has a range that ends before it begins");
    b = original;
    b[font.body + 13 + 2] ^= 0x40;  // the first glyph's height
    EXPECT_NE(check(b), "");
}

// A picture of every depth Allegro's writer stores (8, 15 and 16 bits, 24
// and 32 as three bytes a pixel, 32 with alpha as four), in place of the
// file's first picture: it passes and loads at its size; a pixel's byte more
// or less, or a depth no writer stores, is refused.
TEST_F(DamagedDataFile, PicturesOfEveryDepthTheWriterStores) {
    int index = 0;
    while (spans[index].type != DAT_BITMAP) index++;
    const auto withPicture = [&](int depth, int w, int h, long pixelBytes) {
        Bytes body;
        pushBe(body, depth, 2);
        pushBe(body, w, 2);
        pushBe(body, h, 2);
        for (long i = 0; i < pixelBytes; i++) body.push_back(static_cast<unsigned char>(i * 37));
        return withBody(index, body);
    };
    const std::string which = "object " + std::to_string(index) + " (a picture) ";
    struct Depth {
        int depth, bytesPerPixel;
    };
    for (const Depth d : {Depth{8, 1}, Depth{15, 2}, Depth{16, 2}, Depth{24, 3}, Depth{32, 3}, Depth{-32, 4}}) {
        SCOPED_TRACE(d.depth);
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{37, 5}}) {
            const long pixels = static_cast<long>(w) * h * d.bytesPerPixel;
            EXPECT_EQ(check(withPicture(d.depth, w, h, pixels)), "");
            const std::string misfit = which + "is " + std::to_string(w) + "x" + std::to_string(h) +
                                       ", which does not fit its length";
            EXPECT_EQ(check(withPicture(d.depth, w, h, pixels - 1)), misfit);
            EXPECT_EQ(check(withPicture(d.depth, w, h, pixels + 1)), misfit);
        }
        std::string problem;
        DATAFILE* data = load(withPicture(d.depth, 37, 5, 37 * 5 * d.bytesPerPixel), problem);
        ASSERT_NE(data, nullptr) << problem;
        const auto* picture = static_cast<BITMAP*>(data[index].dat);
        EXPECT_EQ(picture->w, 37);
        EXPECT_EQ(picture->h, 5);
        unload_datafile(data);
    }
    for (const int depth : {0, 4, 12, -24, -16, 64}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(check(withPicture(depth, 2, 2, 16)), which + "has an unknown colour depth " + std::to_string(depth));
    }
    EXPECT_EQ(check(withPicture(16, 0, 3, 0)), which + "has no pixels");
    EXPECT_EQ(check(withPicture(16, 3, 0, 0)), which + "has no pixels");
}

// Fonts of every kind the loader reads, in place of the small font: mono
// ranges (marked 1 or 255) and colour ones (8, 15, 16, 24 or 32 bits, 0
// marking 8 in older files), each glyph its width, height and bits. What
// passes loads; each way a range can be wrong is refused.
TEST_F(DamagedDataFile, FontsOfEveryKindTheLoaderReads) {
    struct Range {
        int depth;
        long first, last;
        int w, h;
        int bytes;  // of each glyph's bits
    };
    struct Case {
        const char* what;
        std::vector<Range> ranges;
        int extra;  // bytes after the last glyph
        std::string problem;
    };
    const std::string font = "object 45 (a font) ";
    const std::string outside = font + "has characters outside Unicode", mixed = font + "mixes glyph depths";
    const Case cases[] = {
        {"mono", {{1, 32, 126, 9, 4, 8}}, 0, ""},
        {"mono marked 255", {{255, 32, 33, 9, 4, 8}}, 0, ""},
        {"an empty mono glyph", {{1, 32, 32, 0, 4, 0}}, 0, ""},
        {"two mono ranges", {{1, 32, 33, 8, 2, 2}, {1, 0x400, 0x44F, 8, 2, 2}}, 0, ""},
        {"colour 8", {{8, 65, 66, 3, 2, 6}}, 0, ""},
        {"colour marked 0", {{0, 65, 66, 3, 2, 6}}, 0, ""},
        {"colour 15", {{15, 65, 66, 3, 2, 12}}, 0, ""},
        {"colour 16", {{16, 65, 66, 3, 2, 12}}, 0, ""},
        {"colour 24", {{24, 65, 66, 3, 2, 18}}, 0, ""},
        {"colour 32", {{32, 65, 66, 3, 2, 18}}, 0, ""},
        {"the last character there is", {{1, 0x10FFFF, 0x10FFFF, 8, 1, 1}}, 0, ""},
        {"past the last", {{1, 0x10FFFF, 0x110000, 8, 1, 1}}, 0, outside},
        {"before the first", {{1, -1, 0, 8, 1, 1}}, 0, outside},
        {"backwards", {{1, 66, 65, 8, 1, 1}}, 0, font + "has a range that ends before it begins"},
        {"a bit short", {{1, 65, 65, 9, 4, 7}}, 0, font + "is cut short"},
        {"a pixel short", {{16, 65, 65, 3, 2, 11}}, 0, font + "is cut short"},
        {"a byte over", {{1, 65, 65, 9, 4, 8}}, 1, font + "is longer than its glyphs"},
        {"mono and colour", {{1, 32, 33, 8, 1, 1}, {8, 65, 65, 1, 1, 1}}, 0, mixed},
        {"two colour depths", {{8, 65, 65, 1, 1, 1}, {16, 66, 66, 1, 1, 2}}, 0, mixed},
        {"depth 2", {{2, 65, 65, 8, 1, 1}}, 0, font + "has an unknown glyph depth 2"},
        {"depth 9", {{9, 65, 65, 8, 1, 1}}, 0, font + "has an unknown glyph depth 9"},
        {"an empty colour glyph", {{8, 65, 65, 0, 2, 0}}, 0, font + "has an empty colour glyph"},
        {"no ranges", {}, 0, font + "has no characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes body;
        pushBe(body, 0, 2);
        pushBe(body, static_cast<long>(c.ranges.size()), 2);
        for (const Range& r : c.ranges) {
            body.push_back(static_cast<unsigned char>(r.depth));
            pushBe(body, r.first, 4);
            pushBe(body, r.last, 4);
            for (long ch = r.first; ch <= r.last; ch++) {
                pushBe(body, r.w, 2);
                pushBe(body, r.h, 2);
                body.resize(body.size() + static_cast<size_t>(r.bytes), 0x5A);
            }
        }
        body.resize(body.size() + static_cast<size_t>(c.extra));
        const Bytes file = withBody(entry::kFontSmall, body);
        EXPECT_EQ(check(file), c.problem);
        if (!c.problem.empty()) continue;
        std::string problem;
        DATAFILE* data = load(file, problem);
        ASSERT_NE(data, nullptr) << problem;
        EXPECT_GT(text_height(static_cast<FONT*>(data[entry::kFontSmall].dat)), 0);
        unload_datafile(data);
    }
}

// Random bytes changed inside pictures, fonts and sounds: either the check
// names the damaged object, or the file loads and every sound decodes (or is
// left silent) without a crash.
TEST_F(DamagedDataFile, RandomBytesChangedInsideObjects) {
    std::mt19937 rng(20240611);
    Bytes combined = original;
    Bytes b = original;
    for (int i = 0; i < entry::kCount; i++) {
        const Span& s = spans[i];
        for (int trial = 0; trial < 6; trial++) {
            // A picture's pixels only on even trials, anywhere in the object on odd ones.
            const size_t from = s.type == DAT_BITMAP && trial % 2 == 0 ? s.body + 6 : s.body;
            std::uniform_int_distribution<size_t> where(from, s.body + s.size - 1);
            std::uniform_int_distribution<int> value(1, 255);
            std::vector<std::pair<size_t, unsigned char>> flips;
            for (int k = 0; k < 8; k++) flips.emplace_back(where(rng), static_cast<unsigned char>(value(rng)));
            for (auto [at, x] : flips) b[at] ^= x;
            const std::string problem = check(b);
            if (problem.empty()) {
                for (auto [at, x] : flips) combined[at] ^= x;
            } else {
                EXPECT_EQ(problem.rfind("object " + std::to_string(i) + " ", 0), 0u) << problem;
                EXPECT_NE(s.type, DAT_DATA) << "sound data is never rejected: " << problem;
                EXPECT_FALSE(s.type == DAT_BITMAP && from > s.body) << "pixels only: " << problem;
            }
            for (auto [at, x] : flips) b[at] ^= x;
        }
    }
    ASSERT_NE(combined, original);
    std::string problem;
    DATAFILE* data = load(combined, problem);
    ASSERT_NE(data, nullptr) << problem;
    for (int entryIndex : entry::kSoundSlotEntry) {
        const auto* bytes = static_cast<const unsigned char*>(data[entryIndex].dat);
        long length = data[entryIndex].size;
        if (entryIndex == entry::kMusic) {
            bytes += entry::kMusicOffset;
            length = entry::kMusicLength;
        }
        if (SAMPLE* sample = decodeSampleImage(bytes, length)) destroy_sample(sample);
    }
    unload_datafile(data);
}

TEST_F(DamagedDataFile, FilesThatCannotBeRead) {
    EXPECT_EQ(checkGameDataFile((scratch.parent_path() / "no-such-wobbin.dat").string()),
              "it cannot be read (No such file or directory)");
    std::ofstream(scratch, std::ios::binary | std::ios::trunc).flush();
    EXPECT_EQ(checkGameDataFile(scratch.string()), "it is empty");
    EXPECT_EQ(checkGameDataFile(scratch.parent_path().string()), "it is not a file");
}

}  // namespace
