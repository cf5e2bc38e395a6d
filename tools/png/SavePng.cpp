/*
 * Turns an Allegro bitmap into a PNG, on disk or in memory, through libpng's simplified API.
 * pixelsOf reads each pixel at the bitmap's own depth into 8-bit rows and fills in the png_image
 * description that both writers then pass to libpng. On failure the caller gets libpng's message.
 */
#include "SavePng.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {
// The bitmap's pixels as 8-bit RGB or RGBA rows, described in `image`.
std::vector<unsigned char> pixelsOf(BITMAP* bitmap, bool maskTransparent, png_image& image) {
    const int w = bitmap->w, h = bitmap->h;
    const int depth = bitmap_color_depth(bitmap);
    const int mask = bitmap_mask_color(bitmap);
    const size_t channels = maskTransparent ? 4 : 3;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int c = getpixel(bitmap, x, y);
            unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * channels];
            // The buffer starts zero-filled, so mask-colour pixels become transparent black
            // without being written. Without maskTransparent the mask colour is kept as an
            // ordinary colour.
            if (maskTransparent && c == mask) continue;  // stays transparent black
            p[0] = static_cast<unsigned char>(getr_depth(depth, c));
            p[1] = static_cast<unsigned char>(getg_depth(depth, c));
            p[2] = static_cast<unsigned char>(getb_depth(depth, c));
            if (maskTransparent) p[3] = 255;
        }
    }

    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = maskTransparent ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    return pixels;
}
}  // namespace

std::string savePng(BITMAP* bitmap, const char* path, bool maskTransparent) {
    png_image image;
    const std::vector<unsigned char> pixels = pixelsOf(bitmap, maskTransparent, image);
    if (!png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr)) {
        std::remove(path);
        return image.message;
    }
    return "";
}

std::string encodePng(BITMAP* bitmap, bool maskTransparent, std::vector<unsigned char>& bytes) {
    png_image image;
    const std::vector<unsigned char> pixels = pixelsOf(bitmap, maskTransparent, image);
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed. The second writes into a
    // buffer of that size. If either call fails, libpng's message is returned.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) return "";
    }
    return image.message;
}
