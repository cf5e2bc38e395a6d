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
    void restart() { spreadOf[0] = spreadOf[1] = -1; }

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

private:
    // A whole scale: each source pixel becomes a square.
    void copyRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end);
    // A source row stretched sideways, with red, green and blue spread apart
    // so two can be weighed together in one multiply; the last two are kept.
    const std::uint32_t* spreadRow(BITMAP* source, int row);
    void writeRow(const std::uint16_t* pixels, BITMAP* dest, int x, int y);

    std::vector<Tap> columns, rows;
    int factor = 0;  // the whole scale, or 0 for a fractional one
    std::vector<std::uint32_t> spread[2];
    int spreadOf[2] = {-1, -1};
    std::vector<std::uint16_t> row16;
    std::vector<std::uint32_t> row32;
};
