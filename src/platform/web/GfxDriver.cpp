#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "Drivers.h"
#include "Page.h"

// The screen is 16-bit pixels in plain memory, the game's own picture. Allegro
// asks for a row's address before it writes the row (its bank switch), which
// tells which rows changed; before the game sleeps those rows go to the page
// as RGBA, where the page's canvas scales them to the window.
namespace {
std::vector<std::uint16_t> pixels;
std::vector<std::uint32_t> rgba;
int screenW = 0;
int changedTop = INT_MAX;
int changedBottom = 0;
// Every 16-bit pixel as the page's RGBA bytes.
std::vector<std::uint32_t> colours;

// A refresh comes 60 times a second or more; a hidden page has none.
constexpr int kLongestRefreshWaitMs = 100;

uintptr_t writeRow(BITMAP* bmp, int line) {
    web::screenChanged(line + bmp->y_ofs, line + bmp->y_ofs + 1);
    return reinterpret_cast<uintptr_t>(bmp->line[line]);
}

void makeColours() {
    colours.resize(65536);
    for (int p = 0; p < 65536; p++) {
        const std::uint32_t r = _rgb_scale_5[(p >> 11) & 31];
        const std::uint32_t g = _rgb_scale_6[(p >> 5) & 63];
        const std::uint32_t b = _rgb_scale_5[p & 31];
        colours[p] = r | g << 8 | b << 16 | 0xFF000000u;
    }
}

BITMAP* open(GFX_DRIVER* driver, int w, int h, int vw, int vh, int depth, bool fullScreen) {
    if (depth != 16) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported color depth"));
        return nullptr;
    }
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || vw > w || vh > h) {
        ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Resolution not supported"));
        return nullptr;
    }
    pixels.assign(static_cast<std::size_t>(w) * h, 0);
    rgba.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
    BITMAP* bmp = _make_bitmap(w, h, reinterpret_cast<uintptr_t>(pixels.data()), driver, 16, w * 2);
    if (!bmp) return nullptr;
    bmp->write_bank = reinterpret_cast<void*>(writeRow);
    driver->w = w;
    driver->h = h;
    screenW = w;
    // Red in the top five bits, as the game's fixed colours are.
    _rgb_r_shift_16 = 11;
    _rgb_g_shift_16 = 5;
    _rgb_b_shift_16 = 0;
    if (colours.empty()) makeColours();
    wobbin_page_open_screen(w, h, fullScreen);
    web::screenChanged(0, h);
    return bmp;
}

BITMAP* openWindow(int w, int h, int vw, int vh, int depth) {
    return open(&gfx_web_window, w, h, vw, vh, depth, false);
}

BITMAP* openFullScreen(int w, int h, int vw, int vh, int depth) {
    return open(&gfx_web_fullscreen, w, h, vw, vh, depth, true);
}

void close(BITMAP*) {
    wobbin_page_close_screen();
    screenW = 0;
    changedTop = INT_MAX;
    changedBottom = 0;
}

void vsync() { web::waitForRefresh(kLongestRefreshWaitMs); }

GFX_DRIVER makeDriver(int id, const char* name, BITMAP* (*init)(int, int, int, int, int), int windowed) {
    GFX_DRIVER d{};
    d.id = id;
    d.name = empty_string;
    d.desc = empty_string;
    d.ascii_name = name;
    d.init = init;
    d.exit = close;
    d.vsync = vsync;
    d.linear = TRUE;
    d.windowed = windowed;
    return d;
}
}  // namespace

extern "C" {
GFX_DRIVER gfx_web_window = makeDriver(GFX_WEB_WINDOW, "Page", openWindow, TRUE);
GFX_DRIVER gfx_web_fullscreen = makeDriver(GFX_WEB_FULLSCREEN, "Page full screen", openFullScreen, FALSE);
}

void web::screenChanged(int top, int bottom) {
    changedTop = std::min(changedTop, top);
    changedBottom = std::max(changedBottom, bottom);
}

void web::present() {
    if (!screenW || changedTop >= changedBottom) return;
    const int height = static_cast<int>(pixels.size()) / screenW;
    const int top = std::max(changedTop, 0);
    const int bottom = std::min(changedBottom, height);
    changedTop = INT_MAX;
    changedBottom = 0;
    if (top >= bottom) return;
    const std::size_t from = static_cast<std::size_t>(top) * screenW;
    const std::size_t to = static_cast<std::size_t>(bottom) * screenW;
    for (std::size_t i = from; i < to; i++) rgba[i] = colours[pixels[i]];
    wobbin_page_show(reinterpret_cast<const std::uint8_t*>(rgba.data()), screenW, top, bottom);
}
