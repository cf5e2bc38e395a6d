#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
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

class DamagedDataFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(WOBBIN_DATA_FILE, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
        // The file as our writer lays it out: each object has one NAME property.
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
