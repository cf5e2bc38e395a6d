#pragma once

#include <string>

#include "Coverage.h"
#include "MonoFont.h"

// Rasterises one TrueType face at one pixel size with FreeType.
class FontRasterizer {
public:
    FontRasterizer(const std::string& path, int pixelSize);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    bool ok() const { return face != nullptr; }
    // Hinted one-bit glyphs: clean edges where anti-aliasing cannot be kept.
    MonoFont monoFont(int first, int last) const;
    // Anti-aliased text on one line, for drawing titles into pictures.
    Coverage text(const std::string& s) const;

private:
    void* library = nullptr;  // FT_Library, kept opaque so callers need no FreeType headers
    void* face = nullptr;     // FT_Face
};
