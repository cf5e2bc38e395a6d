#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;

// Scales the game's 16-bit picture into a rectangle of another size, writing
// the destination's own pixel format (16 or 32 bits a pixel). A whole scale
// copies every pixel into a square of pixels. A fractional scale gives each
// output pixel the colours of the source pixels it covers, weighed by how
// much of it each one covers: every source pixel comes out equally wide, with
// a soft edge of at most one pixel, instead of some doubled and some not.
//
// The weights are worked out once, when the size is set; a frame then only
// stretches each source row sideways once and blends two stretched rows into
// each output row, both in 8-bit channels, many pixels at a time.
class PictureScaler {
public:
    // The picture's size and the rectangle it fills (no smaller than the picture).
    void configure(int sourceW, int sourceH, int targetW, int targetH);
    int targetWidth() const { return static_cast<int>(columns.size()); }
    int targetHeight() const { return static_cast<int>(rows.size()); }

    // Writes the rectangle's rows first..end-1 into dest, whose top-left
    // corner of the rectangle is at (x, y). The source is a 16-bit bitmap of
    // the configured size; dest is 16 or 32 bits a pixel.
    void scaleRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end);
    void scale(BITMAP* source, BITMAP* dest, int x, int y) {
        scaleRows(source, dest, x, y, 0, targetHeight());
    }
    // A new picture is coming: forget the rows kept from the last one.
    void restart() { stretchedOf[0] = stretchedOf[1] = -1; }

    // Weights are out of 32: a tap takes `weight` of source pixel `index`
    // and the rest from the next one.
    static constexpr int kWhole = 32;
    struct Tap {
        int index;
        int weight;
    };
    // The taps of each output column (or row) for a picture of `source`
    // pixels stretched over `target`.
    static std::vector<Tap> taps(int source, int target);

    // Whether the processor's wide vector instructions are used (AVX2 on
    // x86-64, where the processor has them); tests turn them off to compare
    // the plain loops' pixels with theirs.
    static bool useVectors;

    // Eight output columns: the first source pixel they take, and each
    // one's offset from it and weight, spread as the vector kernel wants them.
    struct Group {
        int base;
        std::int32_t offset[8];
        std::uint8_t weightLow[32];  // (w, 32 - w) for each channel
        std::uint8_t weightHigh[32];
    };

private:
    // A whole scale: each source pixel becomes a square.
    void copyRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end);
    // A source row in 8-bit channels stretched to the output's width; the
    // last two are kept, as rows are asked for top to bottom.
    const std::uint32_t* stretchedRow(BITMAP* source, int row);

    std::vector<Tap> columns, rows;
    std::vector<Group> groups;
    int factor = 0;  // the whole scale, or 0 for a fractional one
    int sourceWidth = 0;
    std::vector<std::uint32_t> wideSource;  // one source row in 8-bit channels, padded
    std::vector<std::uint32_t> stretched[2];
    int stretchedOf[2] = {-1, -1};
    bool deepRows = true;  // the kept rows are in a 32-bit screen's format
    std::vector<std::uint32_t> row32;
};
