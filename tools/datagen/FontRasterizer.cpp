/*
 * Wraps one FreeType face at one pixel size and turns characters into either one-bit glyph tables
 * or an anti-aliased coverage map of a whole string. The constructor fills library and face step
 * by step and stops at the first failure, so face stays null unless every step worked, which is
 * what ok() reports. monoFont and text dereference the face, so they need ok() to be true. Both
 * renderers place glyph rows against the face's ascender, so glyphs share one baseline. The
 * destructor frees whatever the constructor managed to create.
 */
#include "FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {
FT_Face asFace(void* f) { return static_cast<FT_Face>(f); }
}  // namespace

FontRasterizer::FontRasterizer(const std::string& path, int pixelSize) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    // Stored before the face is made, so the destructor still frees the library if a later step
    // fails.
    library = lib;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &f) != 0) return;
    // A face whose size cannot be set is freed here, because it never reaches the face member.
    if (FT_Set_Pixel_Sizes(f, 0, pixelSize) != 0) {
        FT_Done_Face(f);
        return;
    }
    face = f;
}

FontRasterizer::~FontRasterizer() {
    if (face) FT_Done_Face(asFace(face));
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

MonoFont FontRasterizer::monoFont(int first, int last) const {
    FT_Face f = asFace(face);
    // FreeType metrics are 26.6 fixed point, so shifting right by 6 drops the fraction. The
    // descender is negative and is negated into a positive depth.
    const int ascent = static_cast<int>(f->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(f->size->metrics.descender >> 6));
    MonoFont font;
    font.first = first;
    // Every glyph is one full line tall, so text lines up on a common baseline.
    font.height = ascent + descent;
    for (int c = first; c <= last; c++) {
        MonoFont::Glyph g;
        if (FT_Load_Char(f, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            // A character that fails to load becomes a blank glyph a third of the line height
            // wide, so the glyph list still covers every code from first to last.
            g.width = font.height / 3;
            g.bits.assign(((g.width + 7) / 8) * font.height, 0);
            font.glyphs.push_back(g);
            continue;
        }
        const FT_GlyphSlot slot = f->glyph;
        // The advance is rounded to the nearest pixel (32 is half of 64) and kept at least 1. Any
        // ink beyond it is clipped below.
        g.width = std::max(1, static_cast<int>((slot->advance.x + 32) >> 6));
        const int rowBytes = (g.width + 7) / 8;
        g.bits.assign(rowBytes * font.height, 0);
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned y = 0; y < bm.rows; y++) {
            // bitmap_top is the height above the baseline, so a top of 10 with ascent 12 places
            // the first bitmap row at cell row 2.
            const int dy = ascent - slot->bitmap_top + static_cast<int>(y);
            if (dy < 0 || dy >= font.height) continue;
            for (unsigned x = 0; x < bm.width; x++) {
                // Mono bitmaps pack eight pixels per byte, most significant bit first. Any other
                // mode is read as grey and thresholded at half.
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1
                                    : bm.buffer[y * bm.pitch + x] >= 128;
                const int dx = slot->bitmap_left + static_cast<int>(x);
                if (!on || dx < 0 || dx >= g.width) continue;
                // Output rows also pack most significant bit first: dx 9 sets bit 0x40 of byte 1
                // in its row.
                g.bits[dy * rowBytes + dx / 8] |= static_cast<unsigned char>(0x80 >> (dx % 8));
            }
        }
        font.glyphs.push_back(g);
    }
    return font;
}

Coverage FontRasterizer::text(const std::string& s) const {
    FT_Face f = asFace(face);
    const int ascent = static_cast<int>(f->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(f->size->metrics.descender >> 6));
    int width = 0;
    // A first pass sums the rounded advances so the buffer can be sized before drawing. Characters
    // that fail to load add no width.
    for (char c : s) {
        if (FT_Load_Char(f, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0)
            width += static_cast<int>((f->glyph->advance.x + 32) >> 6);
    }
    Coverage out;
    // Two pixels of margin on each side, which is why the pen starts at 2 and the width adds 4.
    out.width = width + 4;
    out.height = ascent + descent;
    out.value.assign(out.width * out.height, 0);
    int penX = 2;
    for (char c : s) {
        if (FT_Load_Char(f, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned y = 0; y < bm.rows; y++) {
            for (unsigned x = 0; x < bm.width; x++) {
                const int dx = penX + slot->bitmap_left + static_cast<int>(x);
                const int dy = ascent - slot->bitmap_top + static_cast<int>(y);
                if (dx < 0 || dy < 0 || dx >= out.width || dy >= out.height) continue;
                unsigned char& v = out.value[dy * out.width + dx];
                // Overlapping glyphs keep the stronger coverage rather than adding, so a value
                // never passes 255.
                v = std::max(v, bm.buffer[y * bm.pitch + x]);
            }
        }
        penX += static_cast<int>((slot->advance.x + 32) >> 6);
    }
    return out;
}
