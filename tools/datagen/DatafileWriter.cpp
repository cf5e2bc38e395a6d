/*
 * Builds an uncompressed Allegro datafile in memory and writes it to disk in one go. Each add call
 * turns its input into a typed Object with a name and a byte body, then appends it to objects, so
 * the file keeps the order of the calls. save writes a header with the object count. For each
 * object it then writes a name property, the type, two equal size words and the body.
 */
#include "DatafileWriter.h"

#include <cstdio>

namespace {
// Datafiles are big-endian throughout.
void put16(std::vector<unsigned char>& out, int v) {
    // High byte first: put16(out, 0x1234) appends 0x12, then 0x34.
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    out.push_back(static_cast<unsigned char>(v & 0xFF));
}

// Except bitmap pixels, which the loader reads as little-endian words.
void put16le(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Four bytes, high byte first, so only the low 32 bits of v are written, whatever the width of
// long.
void put32(std::vector<unsigned char>& out, long v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}
}  // namespace

void DatafileWriter::addBitmap(BITMAP* bmp, const std::string& name) {
    Object o{DAT_BITMAP, name, {}};
    // The leading 16 matches the two-byte pixel words written below, followed by width and height.
    put16(o.body, 16);
    put16(o.body, bmp->w);
    put16(o.body, bmp->h);
    const int mask = bitmap_mask_color(bmp);
    for (int y = 0; y < bmp->h; y++) {
        for (int x = 0; x < bmp->w; x++) {
            const int c = getpixel(bmp, x, y);
            // Magic pink must stay exactly the mask value after the round trip.
            if (c == mask) {
                // Written directly, skipping the channel conversion below, so no rounding can move
                // it off the mask value.
                put16le(o.body, 0xF81F);
                continue;
            }
            // Each 8-bit channel is cut to its 5.6.5 width: red 255 becomes 31 and green 255
            // becomes 63, so white packs to 0xFFFF.
            const int r = getr16(c) >> 3, g = getg16(c) >> 2, b = getb16(c) >> 3;
            put16le(o.body, (r << 11) | (g << 5) | b);
        }
    }
    objects.push_back(std::move(o));
}

void DatafileWriter::addFont(const MonoFont& font, const std::string& name) {
    Object o{DAT_FONT, name, {}};
    put16(o.body, 0);  // the range-based format
    put16(o.body, 1);  // one range
    o.body.push_back(1);  // mono
    // The range is inclusive: a font starting at 32 with 95 glyphs writes 32 and 126.
    put32(o.body, font.first);
    put32(o.body, font.first + static_cast<long>(font.glyphs.size()) - 1);
    for (const MonoFont::Glyph& g : font.glyphs) {
        // Each glyph gets its own width, the shared font height and then its packed rows, exactly
        // as the rasterizer produced them.
        put16(o.body, g.width);
        put16(o.body, font.height);
        o.body.insert(o.body.end(), g.bits.begin(), g.bits.end());
    }
    objects.push_back(std::move(o));
}

void DatafileWriter::addData(const std::vector<unsigned char>& bytes, const std::string& name) {
    objects.push_back(Object{DAT_DATA, name, bytes});
}

bool DatafileWriter::save(const std::string& path) const {
    std::vector<unsigned char> out;
    put32(out, F_NOPACK_MAGIC);
    put32(out, DAT_MAGIC);
    put32(out, count());
    for (const Object& o : objects) {
        // Every object is preceded by one name property: the property tag, the property type, the
        // name length and the name bytes with no terminator.
        put32(out, DAT_PROPERTY);
        put32(out, DAT_NAME);
        put32(out, static_cast<long>(o.name.size()));
        out.insert(out.end(), o.name.begin(), o.name.end());
        put32(out, o.type);
        // The size appears twice, as packed and unpacked size, and the two are equal because
        // nothing is compressed.
        put32(out, static_cast<long>(o.body.size()));
        put32(out, static_cast<long>(o.body.size()));
        out.insert(out.end(), o.body.begin(), o.body.end());
    }
    // The file is opened only after the buffer is complete. If the open fails, the method returns
    // false with nothing written.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose runs even when the write fell short, and both must succeed for the result to be true.
    return std::fclose(f) == 0 && written;
}
