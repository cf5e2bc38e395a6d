#include "app/PictureScaler.h"

#include <allegro.h>

#include <cstring>

#include "app/VectorClones.h"

namespace {
// Red and blue stay in the low half, green moves to the high half: with five
// spare bits above each, a pixel times a weight up to 32 cannot spill.
constexpr std::uint32_t kSpreadMask = 0x07E0F81F;

inline std::uint32_t spreadOut(std::uint32_t pixel) {
    return (pixel | (pixel << 16)) & kSpreadMask;
}
// Half of the last step of each channel, so a blend rounds to the nearest.
constexpr std::uint32_t kSpreadHalf = (16u << 0) | (16u << 11) | (16u << 21);

inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weightOfA) {
    return ((a * weightOfA + b * (PictureScaler::kWhole - weightOfA) + kSpreadHalf) >> 5) &
           kSpreadMask;
}

// Where each channel sits in a 16-bit and in a 32-bit pixel.
struct Formats {
    std::uint32_t r16, g16, b16, r32, g32, b32;
};

Formats currentFormats() {
    return {static_cast<std::uint32_t>(_rgb_r_shift_16), static_cast<std::uint32_t>(_rgb_g_shift_16),
            static_cast<std::uint32_t>(_rgb_b_shift_16), static_cast<std::uint32_t>(_rgb_r_shift_32),
            static_cast<std::uint32_t>(_rgb_g_shift_32), static_cast<std::uint32_t>(_rgb_b_shift_32)};
}

// 16-bit pixels to 32-bit ones; each channel widens by repeating its top
// bits below it, so 31 becomes 255.
WOBBIN_VECTOR_CLONES
void toScreen32(const std::uint16_t* __restrict in, std::uint32_t* __restrict out, int n,
                Formats f) {
    for (int i = 0; i < n; i++) {
        const std::uint32_t p = in[i];
        const std::uint32_t r = ((p >> f.r16) & 31) << 3;
        const std::uint32_t g = ((p >> f.g16) & 63) << 2;
        const std::uint32_t b = ((p >> f.b16) & 31) << 3;
        out[i] = ((r | r >> 5) << f.r32) | ((g | g >> 6) << f.g32) | ((b | b >> 5) << f.b32);
    }
}

// Each pixel k times side by side; k is a constant so the copy unrolls.
template <int K, typename Pixel>
void widenBy(const Pixel* __restrict in, Pixel* __restrict out, int n) {
    for (int i = 0; i < n; i++)
        for (int j = 0; j < K; j++) out[i * K + j] = in[i];
}

template <typename Pixel>
void widen(int k, const Pixel* in, Pixel* out, int n) {
    switch (k) {
    case 1: std::memcpy(out, in, n * sizeof(Pixel)); break;
    case 2: widenBy<2>(in, out, n); break;
    case 3: widenBy<3>(in, out, n); break;
    case 4: widenBy<4>(in, out, n); break;
    default:
        for (int i = 0; i < n; i++)
            for (int j = 0; j < k; j++) *out++ = in[i];
    }
}

WOBBIN_VECTOR_CLONES
void spreadTaps(const std::uint16_t* __restrict in, std::uint32_t* __restrict out,
                const PictureScaler::Tap* __restrict taps, int n) {
    for (int i = 0; i < n; i++) {
        const PictureScaler::Tap t = taps[i];
        const std::uint32_t a = spreadOut(in[t.index]);
        out[i] = t.weight == PictureScaler::kWhole ? a : mix(a, spreadOut(in[t.index + 1]), t.weight);
    }
}

WOBBIN_VECTOR_CLONES
void blendFold(const std::uint32_t* __restrict a, const std::uint32_t* __restrict b,
               std::uint32_t weightOfA, std::uint16_t* __restrict out, int n) {
    for (int i = 0; i < n; i++) {
        const std::uint32_t s = mix(a[i], b[i], weightOfA);
        out[i] = static_cast<std::uint16_t>((s & 0xF81F) | ((s >> 16) & 0x07E0));
    }
}
}  // namespace

std::vector<PictureScaler::Tap> PictureScaler::taps(int source, int target) {
    std::vector<Tap> result(target);
    // Output pixel i covers the source from i*source/target to
    // (i+1)*source/target; counted in 1/target of a source pixel, all whole.
    for (int i = 0; i < target; i++) {
        const long left = static_cast<long>(i) * source;
        const long right = left + source;
        const int index = static_cast<int>(left / target);
        const long boundary = static_cast<long>(index + 1) * target;
        int weight = kWhole;
        if (right > boundary && index + 1 < source)
            weight = static_cast<int>(((boundary - left) * kWhole * 2 + source) / (source * 2));
        result[i] = {index, weight};
    }
    return result;
}

void PictureScaler::configure(int sourceW, int sourceH, int targetW, int targetH) {
    columns = taps(sourceW, targetW);
    rows = taps(sourceH, targetH);
    factor = targetW % sourceW == 0 && targetH % sourceH == 0 &&
                     targetW / sourceW == targetH / sourceH
                 ? targetW / sourceW
                 : 0;
    for (auto& s : spread) s.assign(targetW, 0);
    row16.assign(targetW, 0);
    row32.assign(targetW, 0);
    restart();
}

const std::uint32_t* PictureScaler::spreadRow(BITMAP* source, int row) {
    for (int k = 0; k < 2; k++)
        if (spreadOf[k] == row) return spread[k].data();
    // Rows are asked for top to bottom, so the older of the two goes.
    const int k = spreadOf[0] < spreadOf[1] ? 0 : 1;
    spreadOf[k] = row;
    spreadTaps(reinterpret_cast<const std::uint16_t*>(source->line[row]), spread[k].data(),
               columns.data(), targetWidth());
    return spread[k].data();
}

// A 16-bit row of the output's width into a row of dest.
void PictureScaler::writeRow(const std::uint16_t* pixels, BITMAP* dest, int x, int y) {
    if (bitmap_color_depth(dest) == 32)
        toScreen32(pixels, reinterpret_cast<std::uint32_t*>(dest->line[y]) + x, targetWidth(),
                   currentFormats());
    else
        std::memcpy(reinterpret_cast<std::uint16_t*>(dest->line[y]) + x, pixels,
                    targetWidth() * sizeof(std::uint16_t));
}

void PictureScaler::copyRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end) {
    const int k = factor;
    const int sourceW = targetWidth() / k;
    const bool deep = bitmap_color_depth(dest) == 32;
    const std::size_t rowBytes = targetWidth() * (deep ? 4 : 2);
    const Formats formats = currentFormats();
    for (int r = first; r < end; r++) {
        unsigned char* out = dest->line[y + r] + x * (deep ? 4 : 2);
        if (r > first && r % k != 0) {
            std::memcpy(out, dest->line[y + r - 1] + x * (deep ? 4 : 2), rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint16_t*>(source->line[r / k]);
        if (deep) {
            toScreen32(in, row32.data(), sourceW, formats);
            widen(k, row32.data(), reinterpret_cast<std::uint32_t*>(out), sourceW);
        } else {
            widen(k, in, reinterpret_cast<std::uint16_t*>(out), sourceW);
        }
    }
}

void PictureScaler::scaleRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end) {
    if (factor) {
        copyRows(source, dest, x, y, first, end);
        return;
    }
    const int n = targetWidth();
    const std::size_t rowBytes = n * (bitmap_color_depth(dest) == 32 ? 4 : 2);
    const std::size_t offset = x * (bitmap_color_depth(dest) == 32 ? 4 : 2);
    for (int r = first; r < end; r++) {
        const Tap t = rows[r];
        // A row that repeats the one above is a plain copy.
        if (r > first && t.weight == kWhole && rows[r - 1].index == t.index &&
            rows[r - 1].weight == kWhole) {
            std::memcpy(dest->line[y + r] + offset, dest->line[y + r - 1] + offset, rowBytes);
            continue;
        }
        const std::uint32_t* a = spreadRow(source, t.index);
        const std::uint32_t* b = t.weight == kWhole ? a : spreadRow(source, t.index + 1);
        blendFold(a, b, t.weight, row16.data(), n);
        writeRow(row16.data(), dest, x, y + r);
    }
}
