#include "app/Game.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "app/BoardClient.h"
#include "app/ConfigFile.h"
#include "app/Display.h"
#include "app/FocusWatch.h"
#include "app/FrameTimer.h"
#include "app/GameData.h"
#include "app/GameDataCheck.h"
#include "app/GameFiles.h"
#include "app/Input.h"
#include "app/KeyBindings.h"
#include "app/ScreenLayout.h"
#include "frontend/TitleCard.h"
#include "frontend/Transitions.h"
#include "platform/SettingsSave.h"
#include "play/GameState.h"
#include "play/PlayTape.h"
#include "play/World.h"
#include "sound/SoundBank.h"

Game game;
int beerUnlocked = 0;
int joystickMissing = 0;

namespace {
// Start-up results beyond the display (-1) and buffer (-3) failures.
constexpr int kNoData = -4;
constexpr int kNoTimerOrKeyboard = -5;
constexpr int kNoAllegro = -6;

bool allegroStarted = false;
// The fatal message's detail when the game itself found the problem; it may
// be longer than allegro_error holds (it names every place looked at).
std::string failure;

void setError(const char* format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    failure = text;
}

std::string missingDataMessage() {
    std::string text = "the data file data/wobbin.dat is missing. Looked for it at:";
    for (const std::string& place : gameFiles.dataFilePlaces()) text += "\n  " + place;
    return text;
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
    fail(tape && tape->replaying() ? runReplay() : runFrontEnd());
}

int Game::init() {
    gameFiles.locate();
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
    input::watchKeyboard();
    seedRandom(static_cast<unsigned>(std::time(nullptr)));
    joystickMissing = install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0;
    set_window_title("Wobbin");

    // A fresh install plays music and effects; the file may say otherwise.
    soundBank.mode = 1;
    loadHighScores();
    if (startWindowed >= 0) display.windowed = startWindowed;
    display.readDesktop();
    display.scale = ConfigFile::readWindowScale(gameFiles.configFile);
    if (startScale) chooseWindowScale(startScale);
    for (const std::string& ignored : ConfigFile::readKeyBindings(gameFiles.configFile, keyBindings))
        std::fprintf(stderr, "wobbin: %s: %s\n", gameFiles.configFile.c_str(), ignored.c_str());
    // A run that keeps no scores sends nothing to a world table either.
    if (keepsFiles) {
        const ConfigFile::Board board = ConfigFile::readBoard(gameFiles.configFile);
        boardClient.start(startBoard.empty() ? board.url : startBoard,
                          std::filesystem::path(gameFiles.highScoreFile).parent_path().string(), board.sending,
                          board.name);
    }

    if (display.setMode(800, 600, 16, display.windowed) == 2) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("Unable to set screen resolution to 800x600!\n%s\n", allegro_error);
        return -1;
    }
    FocusWatch::start();

    if (gameFiles.dataFile.empty()) {
        setError("%s", missingDataMessage().c_str());
        return kNoData;
    }
    std::string problem;
    gameData = loadGameData(gameFiles.dataFile, problem);
    if (!gameData) {
        // Two lines, so a long path does not push the problem out of the message window.
        setError("the data file %s\ncannot be used: %s", gameFiles.dataFile.c_str(), problem.c_str());
        return kNoData;
    }

    soundBank.init();
    // One line instead of the sound library's own complaints.
    if (!soundBank.started)
        std::fprintf(stderr, "wobbin: no sound device could be opened; playing without sound\n");

    buffer = create_bitmap(800, 600);
    display.backdrop = buffer ? create_bitmap(800, 600) : nullptr;
    display.canvas = display.backdrop ? create_bitmap(800, 600) : nullptr;
    if (!buffer || !display.backdrop || !display.canvas) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("Unable to create 800x600 buffer!\n%s\n", allegro_error);
        return -3;
    }

    clear_bitmap(display.canvas);
    drawTitleCard(display.canvas);
    display.show();

    display.loadSprites();
    frameTimer = new FrameTimer(FrameTimer::kTicksPerSecond);
    actorPool.create();
    shotPool.create();
    settleSettings();

    state = STATE_INTRO;
    world.reset();

    // A replay goes straight on to its game.
    if (!tape || !tape->replaying()) {
        drawTitleCardPrompt(display.canvas);
        display.show();
        // The card goes on the screen again now and then: a window system
        // may drop the pictures of a window it has not yet shown (Wine
        // without a window manager does).
        input::waitPressOrRelease(KeyBindings::START, [] {
            display.show();
            boardClient.pump(true);
        }, 250);
    }
    fadeOut(50);
    soundBank.play(SOUND_MUSIC, 1);
    return 0;
}

void Game::chooseWindowScale(int scale) {
    const int fits = ScreenLayout::fittingScale(display.desktopW, display.desktopH);
    if (scale > fits) {
        std::fprintf(stderr, "wobbin: a %dx window does not fit the %dx%d desktop; playing at %dx\n",
                     scale, display.desktopW, display.desktopH, fits);
        scale = fits;
    }
    display.scale = scale;
    if (keepsFiles) ConfigFile::writeWindowScale(gameFiles.configFile, scale);
}

bool Game::switchScreen(int scale) {
    display.windowed = scale != 0;
    if (display.windowed) chooseWindowScale(scale);
    if (display.setMode(display.width, display.height, 16, display.windowed) == 2) {
        Display::setGraphicsMode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("Unable to set screen resolution to 800x600!\n%s\n", allegro_error);
        return false;
    }
    FocusWatch::start();
    return true;
}

void Game::toggleFullScreen() {
    if (!switchScreen(display.windowed ? 0 : display.windowScale())) fail(-1);
    if (platform::savesSettingsWhenChanged()) saveHighScores();
    // A screen that waits for a key draws nothing until then.
    display.show();
}

void Game::fail(int code) {
    if (code == 0) return;
    if (!allegroStarted) {
        std::fprintf(stderr, "Some error occured...Unable to start Allegro (is there a display?)\n");
        std::exit(1);
    }
    const char* detail = failure.empty() ? allegro_error : failure.c_str();
    // On stderr as well, for a player who started the game from a shell.
    std::fprintf(stderr, "wobbin: Some error occured...%s\n", detail);
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Some error occured...%s\n", detail);
    std::exit(1);
}

void Game::shutdown() {
    boardClient.finish();
    unload_datafile(gameData);
    gameData = nullptr;
    saveHighScores();
    highScores.release();
    destroy_bitmap(buffer);
    buffer = nullptr;
    if (display.backdrop) destroy_bitmap(display.backdrop);
    display.backdrop = nullptr;
    if (display.canvas) destroy_bitmap(display.canvas);
    display.canvas = nullptr;
    shotPool.release();
    soundBank.close();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_exit();
}
