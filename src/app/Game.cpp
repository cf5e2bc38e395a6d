#include "app/Game.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "actors/ActorPool.h"
#include "actors/ShotPool.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/Transitions.h"
#include "play/GameState.h"
#include "play/World.h"
#include "sound/SoundBank.h"

Game game;
int beerUnlocked = 0;
int joystickMissing = 0;

namespace {
constexpr const char* kDataPath = "data/wobbin.dat";

// Start-up results beyond the display (-1) and buffer (-3) failures.
constexpr int kNoData = -4;
constexpr int kNoTimerOrKeyboard = -5;
constexpr int kNoAllegro = -6;

bool allegroStarted = false;

void setError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(allegro_error, ALLEGRO_ERROR_SIZE, format, args);
    va_end(args);
}

// The game finds its data wherever it is started from: when the data file is
// not under the working directory, it runs from the program's own folder.
void findDataFolder() {
    if (access(kDataPath, F_OK) == 0) return;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
}
}  // namespace

Game::Game() = default;

// Runs at process exit, after the shutdown: the records start-up created.
Game::~Game() {
    delete frameTimer;
    actorPool.release();
}

void Game::run() {
    fail(init());
    fail(runFrontEnd());
}

int Game::init() {
    findDataFolder();
    // With no display Allegro cannot start, and any later call would crash.
    if (allegro_init() != 0) return kNoAllegro;
    allegroStarted = true;
    if (install_timer() != 0) {
        setError("Unable to start the timer");
        return kNoTimerOrKeyboard;
    }
    if (install_keyboard() != 0) {
        setError("Unable to start the keyboard");
        return kNoTimerOrKeyboard;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    joystickMissing = install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0;
    set_window_title("Wobbin");

    // A fresh install plays music and effects; the file may say otherwise.
    soundBank.mode = 1;
    loadHighScores();

    if (display.setMode(800, 600, 16, display.windowed) == 2) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("Unable to set screen resolution to 800x600!\n%s\n", allegro_error);
        return -1;
    }

    gameData = load_datafile(kDataPath);
    if (const char* problem = describeGameDataProblem(gameData)) {
        setError("%s: %s", kDataPath, problem);
        return kNoData;
    }

    soundBank.init();

    buffer = create_bitmap(800, 600);
    display.backdrop = buffer ? create_bitmap(800, 600) : nullptr;
    if (!buffer || !display.backdrop) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("Unable to create 800x600 buffer!\n%s\n", allegro_error);
        return -3;
    }

    FONT* small = gameFont(entry::kFontSmall);
    textout_centre_ex(screen, small,
                      "flatulence (noun): a state of excessive gas in the alimentary canal", 400,
                      285, colorWhite, -1);
    textout_centre_ex(screen, small, "Wobbin (noun): a fart bubble", 400, 310, colorWhite, -1);

    display.loadSprites();
    frameTimer = new FrameTimer(330);
    actorPool.create();
    shotPool.create();
    settleSettings();

    state = STATE_INTRO;
    world.reset();

    textout_centre_ex(screen, small, "press ENTER", 400, 580, makecol(140, 140, 140), -1);
    input::waitPressOrRelease(KEY_ENTER);
    fadeOut(50);
    soundBank.play(SOUND_MUSIC, 1);
    return 0;
}

void Game::fail(int code) {
    if (code == 0) return;
    if (!allegroStarted) {
        std::fprintf(stderr, "Some error occured...Unable to start Allegro (is there a display?)\n");
        std::exit(1);
    }
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Some error occured...%s\n", allegro_error);
    std::exit(1);
}

void Game::shutdown() {
    unload_datafile(gameData);
    gameData = nullptr;
    saveHighScores();
    highScores.release();
    destroy_bitmap(buffer);
    buffer = nullptr;
    if (display.backdrop) destroy_bitmap(display.backdrop);
    display.backdrop = nullptr;
    shotPool.release();
    soundBank.close();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_exit();
}
