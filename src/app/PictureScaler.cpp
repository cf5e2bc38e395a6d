#include "app/PictureScaler.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "app/VectorClones.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define WOBBIN_AVX2 1
#endif

namespace {
// Where each channel sits in a 16-bit pixel and in a 32-bit one.
struct Formats {
    std::uint32_t r16, g16, b16, r32, g32, b32;
    bool operator==(const Formats& o) const {
        return r16 == o.r16 && g16 == o.g16 && b16 == o.b16 && r32 == o.r32 && g32 == o.g32 &&
               b32 == o.b32;
    }
};

// The 32-bit pixels are the screen's own; a 16-bit screen gets them packed.
Formats currentFormats(bool deep) {
    return {static_cast<std::uint32_t>(_rgb_r_shift_16),
            static_cast<std::uint32_t>(_rgb_g_shift_16),
            static_cast<std::uint32_t>(_rgb_b_shift_16),
            deep ? static_cast<std::uint32_t>(_rgb_r_shift_32) : 16u,
            deep ? static_cast<std::uint32_t>(_rgb_g_shift_32) : 8u,
            deep ? static_cast<std::uint32_t>(_rgb_b_shift_32) : 0u};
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

// 32-bit pixels back to the game's 16-bit ones.
WOBBIN_VECTOR_CLONES
void toScreen16(const std::uint32_t* __restrict in, std::uint16_t* __restrict out, int n,
                Formats f) {
    for (int i = 0; i < n; i++) {
        const std::uint32_t p = in[i];
        out[i] = static_cast<std::uint16_t>((((p >> (f.r32 + 3)) & 31) << f.r16) |
                                            (((p >> (f.g32 + 2)) & 63) << f.g16) |
                                            (((p >> (f.b32 + 3)) & 31) << f.b16));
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

// The blend of every channel: `weightOfA` 32ths of a, the rest of b,
// rounded to the nearest.
inline std::uint32_t blendChannel(std::uint32_t a, std::uint32_t b, std::uint32_t weightOfA) {
    return (a * weightOfA + b * (PictureScaler::kWhole - weightOfA) + 16) >> 5;
}

inline std::uint32_t blendPixel(std::uint32_t a, std::uint32_t b, std::uint32_t weightOfA) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= blendChannel((a >> shift) & 255, (b >> shift) & 255, weightOfA) << shift;
    return out;
}

void stretchPlain(const std::uint32_t* in, std::uint32_t* out, const PictureScaler::Tap* taps,
                  int n) {
    for (int i = 0; i < n; i++) out[i] = blendPixel(in[taps[i].index], in[taps[i].index + 1], taps[i].weight);
}

WOBBIN_VECTOR_CLONES
void blendRowsPlain(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                    std::uint32_t weightOfA, std::uint8_t* __restrict out, int bytes) {
    for (int i = 0; i < bytes; i++) out[i] = static_cast<std::uint8_t>(blendChannel(a[i], b[i], weightOfA));
}

#if WOBBIN_AVX2
// Bytes before `out` reaches a multiple of 32, where the vector stores start.
inline int headBytes(const void* out, int bytes) {
    return std::min(bytes, static_cast<int>(-reinterpret_cast<std::uintptr_t>(out) & 31));
}

// Byte pairs (a, b) times weight pairs (w, 32 - w), each pair summed, then
// rounded back to a byte: the blend of 16 channels in one multiply.
__attribute__((target("avx2"))) inline __m256i blendPairs(__m256i pairs, __m256i weights) {
    const __m256i sum = _mm256_maddubs_epi16(pairs, weights);
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(16)), 5);
}

// Eight output pixels a step: the eight source pixels they take (and the
// eight after those) are picked out of one load each.
__attribute__((target("avx2"))) void stretchWide(const std::uint32_t* in, std::uint32_t* out,
                                                 const PictureScaler::Group* groups, int count) {
    for (int g = 0; g < count; g++) {
        const PictureScaler::Group& group = groups[g];
        const __m256i offset = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.offset));
        const __m256i a = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + group.base)), offset);
        const __m256i b = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + group.base + 1)), offset);
        const __m256i low = blendPairs(_mm256_unpacklo_epi8(a, b),
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.weightLow)));
        const __m256i high = blendPairs(_mm256_unpackhi_epi8(a, b),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.weightHigh)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g), _mm256_packus_epi16(low, high));
    }
}

// The output rows go straight to memory, past the caches: the picture is
// larger than them and is not read again here, so this saves reading every
// line of it in before it is written.
__attribute__((target("avx2"))) void blendRowsWide(const std::uint8_t* a, const std::uint8_t* b,
                                                   std::uint32_t weightOfA, std::uint8_t* out,
                                                   int bytes) {
    const __m256i weights = _mm256_set1_epi16(
        static_cast<short>(weightOfA | (PictureScaler::kWhole - weightOfA) << 8));
    int i = headBytes(out, bytes);
    blendRowsPlain(a, b, weightOfA, out, i);
    for (; i + 32 <= bytes; i += 32) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i low = blendPairs(_mm256_unpacklo_epi8(va, vb), weights);
        const __m256i high = blendPairs(_mm256_unpackhi_epi8(va, vb), weights);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
    }
    blendRowsPlain(a + i, b + i, weightOfA, out + i, bytes - i);
}

__attribute__((target("avx2"))) void copyRowWide(const std::uint8_t* in, std::uint8_t* out, int bytes) {
    int i = headBytes(out, bytes);
    std::memcpy(out, in, i);
    for (; i + 32 <= bytes; i += 32)
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)));
    std::memcpy(out + i, in + i, bytes - i);
}

// The usual formats, 5-6-5 red on top to 8-8-8 with red or blue on top,
// sixteen pixels a step; each channel widens by a multiply that repeats its
// top bits.
// A row of the screen itself goes straight to memory, past the caches.
template <bool kToScreen>
__attribute__((target("avx2"))) void toScreen32Wide(const std::uint16_t* in, std::uint32_t* out, int n,
                                                    bool redOnTop) {
    const Formats usual{11, 5, 0, redOnTop ? 16u : 0u, 8, redOnTop ? 0u : 16u};
    const __m256i five = _mm256_set1_epi16(31);
    const __m256i six = _mm256_set1_epi16(63);
    int i = kToScreen ? headBytes(out, 4 * n) / 4 : 0;
    toScreen32(in, out, i, usual);
    for (; i + 16 <= n; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i r = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p, 11), _mm256_set1_epi16(33)), 2);
        const __m256i g = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(p, 5), six), _mm256_set1_epi16(65)), 4);
        const __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, five), _mm256_set1_epi16(33)), 2);
        const __m256i bottom = redOnTop ? b : r;
        const __m256i top = redOnTop ? r : b;
        const __m256i lowHalves = _mm256_or_si256(bottom, _mm256_slli_epi16(g, 8));
        // Unpacking works in each 128-bit half: pixels 0-3 and 8-11 come
        // out low, 4-7 and 12-15 high; the halves are put back in order.
        const __m256i low = _mm256_unpacklo_epi16(lowHalves, top);
        const __m256i high = _mm256_unpackhi_epi16(lowHalves, top);
        const __m256i first = _mm256_permute2x128_si256(low, high, 0x20);
        const __m256i second = _mm256_permute2x128_si256(low, high, 0x31);
        if (kToScreen) {
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i), first);
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i + 8), second);
        } else {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), first);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), second);
        }
    }
    toScreen32(in + i, out + i, n - i, usual);
}

bool processorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
bool processorHasAvx2() { return false; }
#endif

// toScreen: `out` is a row of the screen, not read again here.
void convertRow(const std::uint16_t* in, std::uint32_t* out, int n, Formats f, bool toScreen) {
#if WOBBIN_AVX2
    const bool redOnTop = f == Formats{11, 5, 0, 16, 8, 0};
    if (PictureScaler::useVectors && (redOnTop || f == Formats{11, 5, 0, 0, 8, 16})) {
        if (toScreen)
            toScreen32Wide<true>(in, out, n, redOnTop);
        else
            toScreen32Wide<false>(in, out, n, redOnTop);
        return;
    }
#endif
    toScreen32(in, out, n, f);
}

void copyRow(const std::uint32_t* in, std::uint32_t* out, int n) {
#if WOBBIN_AVX2
    if (PictureScaler::useVectors) {
        copyRowWide(reinterpret_cast<const std::uint8_t*>(in), reinterpret_cast<std::uint8_t*>(out), 4 * n);
        return;
    }
#endif
    std::memcpy(out, in, n * sizeof(std::uint32_t));
}

// The rows written past the caches are in memory before anyone reads them.
void finishRows() {
#if WOBBIN_AVX2
    if (PictureScaler::useVectors) _mm_sfence();
#endif
}

void blendRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weightOfA,
               std::uint32_t* out, int n) {
    const auto* a8 = reinterpret_cast<const std::uint8_t*>(a);
    const auto* b8 = reinterpret_cast<const std::uint8_t*>(b);
    auto* out8 = reinterpret_cast<std::uint8_t*>(out);
#if WOBBIN_AVX2
    if (PictureScaler::useVectors) {
        blendRowsWide(a8, b8, weightOfA, out8, 4 * n);
        return;
    }
#endif
    blendRowsPlain(a8, b8, weightOfA, out8, 4 * n);
}

// Eight columns a group; columns past the end repeat the group's first.
std::vector<PictureScaler::Group> groupsOf(const std::vector<PictureScaler::Tap>& columns) {
    const int n = static_cast<int>(columns.size());
    std::vector<PictureScaler::Group> groups((n + 7) / 8);
    for (int g = 0; g < static_cast<int>(groups.size()); g++) {
        PictureScaler::Group& group = groups[g];
        group.base = columns[8 * g].index;
        for (int j = 0; j < 8; j++) {
            const int i = std::min(8 * g + j, n - 1);
            group.offset[j] = columns[i].index - group.base;
            // The lanes of a 256-bit unpack: pixels 0, 1, 4, 5 go low and
            // 2, 3, 6, 7 high, four channels each.
            const int half = j / 2 % 2;
            const int lane = (j / 4) * 8 + (j % 2) * 4;
            std::uint8_t* weights = half == 0 ? group.weightLow : group.weightHigh;
            for (int c = 0; c < 4; c++) {
                weights[2 * (lane + c)] = static_cast<std::uint8_t>(columns[i].weight);
                weights[2 * (lane + c) + 1] = static_cast<std::uint8_t>(PictureScaler::kWhole - columns[i].weight);
            }
        }
    }
    return groups;
}
}  // namespace

bool PictureScaler::useVectors = processorHasAvx2();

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
    groups = groupsOf(columns);
    sourceWidth = sourceW;
    factor = targetW % sourceW == 0 && targetH % sourceH == 0 &&
                     targetW / sourceW == targetH / sourceH
                 ? targetW / sourceW
                 : 0;
    // Room for the vector kernel's loads past the last pixel, and for its
    // whole groups of eight past the last column.
    wideSource.assign(sourceW + 16, 0);
    for (auto& s : stretched) s.assign(groups.size() * 8, 0);
    row32.assign(std::max(targetW, sourceW), 0);
    restart();
}

const std::uint32_t* PictureScaler::stretchedRow(BITMAP* source, int row) {
    for (int k = 0; k < 2; k++)
        if (stretchedOf[k] == row) return stretched[k].data();
    const int k = stretchedOf[0] < stretchedOf[1] ? 0 : 1;
    stretchedOf[k] = row;
    convertRow(reinterpret_cast<const std::uint16_t*>(source->line[row]), wideSource.data(),
               sourceWidth, currentFormats(deepRows), false);
    std::fill(wideSource.begin() + sourceWidth, wideSource.end(), wideSource[sourceWidth - 1]);
#if WOBBIN_AVX2
    if (useVectors) {
        stretchWide(wideSource.data(), stretched[k].data(), groups.data(), static_cast<int>(groups.size()));
        return stretched[k].data();
    }
#endif
    stretchPlain(wideSource.data(), stretched[k].data(), columns.data(), targetWidth());
    return stretched[k].data();
}

void PictureScaler::copyRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end) {
    const int k = factor;
    const int n = targetWidth();
    if (bitmap_color_depth(dest) != 32) {
        for (int r = first; r < end; r++)
            widen(k, reinterpret_cast<const std::uint16_t*>(source->line[r / k]),
                  reinterpret_cast<std::uint16_t*>(dest->line[y + r]) + x, sourceWidth);
        return;
    }
    // Each source row is widened once into a row of the output's width,
    // which then goes to each of its k rows; at 1x it goes straight there.
    const Formats formats = currentFormats(true);
    int widened = -1;
    for (int r = first; r < end; r++) {
        auto* out = reinterpret_cast<std::uint32_t*>(dest->line[y + r]) + x;
        const auto* in = reinterpret_cast<const std::uint16_t*>(source->line[r / k]);
        if (k == 1) {
            convertRow(in, out, n, formats, true);
            continue;
        }
        if (r / k != widened) {
            widened = r / k;
            convertRow(in, row32.data(), sourceWidth, formats, false);
            widen(k, row32.data(), stretched[0].data(), sourceWidth);
        }
        copyRow(stretched[0].data(), out, n);
    }
    finishRows();
}

void PictureScaler::scaleRows(BITMAP* source, BITMAP* dest, int x, int y, int first, int end) {
    if (factor) {
        copyRows(source, dest, x, y, first, end);
        return;
    }
    const int n = targetWidth();
    const bool deep = bitmap_color_depth(dest) == 32;
    if (deep != deepRows) {
        deepRows = deep;
        restart();
    }
    const Formats formats = currentFormats(deep);
    for (int r = first; r < end; r++) {
        const Tap t = rows[r];
        const std::uint32_t* a = stretchedRow(source, t.index);
        std::uint32_t* out = deep ? reinterpret_cast<std::uint32_t*>(dest->line[y + r]) + x : row32.data();
        if (t.weight == kWhole)
            copyRow(a, out, n);
        else
            blendRows(a, stretchedRow(source, t.index + 1), t.weight, out, n);
        if (!deep) toScreen16(out, reinterpret_cast<std::uint16_t*>(dest->line[y + r]) + x, n, formats);
    }
    finishRows();
}
