// The floor under the game's cost of showing its picture: a small Allegro 4
// program that shows one unchanging picture of the size the game shows, in
// the screen's own format and already scaled, 82.5 times a second, asleep
// between frames. Whatever the game pays beyond this is its own.
//
//   wobbin_floor --window WxH | --fullscreen WxH   [--seconds S] [--depth 16]
//
// A window of that size, or the desktop's full screen with the picture of
// that size centred. It prints "F frames per second" when the time is up.
// With --depth 16 the picture and the screen are 16-bit, as the game's own
// picture is, and Allegro converts it for a deeper desktop on every update.
#include <allegro.h>
#include <semaphore.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
sem_t frameDue;

// Allegro's timer thread: one frame due.
void countFrame() { sem_post(&frameDue); }
END_OF_STATIC_FUNCTION(countFrame)

bool parseSize(const char* text, int& w, int& h) { return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

// Bands of colour, so the picture is not one the X server could shortcut.
BITMAP* makePicture(int w, int h) {
    BITMAP* picture = create_bitmap(w, h);
    if (!picture) return nullptr;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(picture, x, y, makecol((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    return picture;
}
}  // namespace

int main(int argc, char** argv) {
    int w = 0, h = 0;
    bool fullScreen = false;
    double seconds = 10;
    int depth = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--window") || !std::strcmp(argv[i], "--fullscreen")) {
            fullScreen = argv[i][2] == 'f';
            if (!parseSize(argv[i + 1], w, h)) return 2;
        } else if (!std::strcmp(argv[i], "--seconds")) {
            seconds = std::atof(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--depth")) {
            depth = std::atoi(argv[i + 1]);
        } else {
            return 2;
        }
    }
    if (w == 0) {
        std::fprintf(stderr, "usage: wobbin_floor --window WxH | --fullscreen WxH [--seconds S] [--depth 16]\n");
        return 2;
    }
    if (allegro_init() != 0 || install_timer() != 0) return 1;
    int desktopW = 0, desktopH = 0;
    get_desktop_resolution(&desktopW, &desktopH);
    // The game's choice too: a 32-bit screen on a 32-bit desktop, else 16.
    if (depth == 0) depth = desktop_color_depth() == 32 ? 32 : 16;
    set_color_depth(depth);
    const int screenW = fullScreen ? desktopW : w;
    const int screenH = fullScreen ? desktopH : h;
    if (set_gfx_mode(fullScreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED, screenW,
                     screenH, 0, 0) != 0) {
        std::fprintf(stderr, "wobbin_floor: %s\n", allegro_error);
        return 1;
    }
    set_window_title("Wobbin floor");
    BITMAP* picture = makePicture(w, h);
    if (!picture) return 1;
    clear_bitmap(screen);
    const int x = (SCREEN_W - w) / 2;
    const int y = (SCREEN_H - h) / 2;

    sem_init(&frameDue, 0, 0);
    LOCK_FUNCTION(countFrame);
    install_int_ex(countFrame, 1193181 * 2 / 165);  // 82.5 a second
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    for (;;) {
        sem_wait(&frameDue);
        blit(picture, screen, 0, 0, x, y, w, h);
        frames++;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (s >= seconds) {
            std::printf("%.1f frames per second\n", frames / s);
            break;
        }
    }
    std::fflush(stdout);
    remove_int(countFrame);
    destroy_bitmap(picture);
    return 0;
}
END_OF_MAIN()
