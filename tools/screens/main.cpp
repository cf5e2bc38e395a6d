// Renders every screen of the game into 800x600 PNG files, headless, from
// the game's own code and a real data file:
//   wobbin_screens <wobbin.dat> <out folder>
// The game runs from its front end as a player would go through it, steered
// by a script of keys that stops each screen at the moment a player would
// look at it. The random numbers are seeded, so the same data file gives the
// same pictures.
#include <allegro.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "Director.h"
#include "SavePng.h"
#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "app/Display.h"
#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/GameDataCheck.h"
#include "app/GameFiles.h"
#include "frontend/TitleCard.h"
#include "play/GameState.h"
#include "play/World.h"
#include "sound/Sound.h"
#include "sound/SoundBank.h"

namespace fs = std::filesystem;

namespace {
constexpr unsigned kSeed = 2026;
// Logic ticks between two frames: about what a 60 Hz display sees at 330
// ticks a second, and the most the play loop runs in one pass.
constexpr int kTicksPerFrame = 5;

fs::path outFolder;
Director director;

void shoot(const char* name) {
    const fs::path file = outFolder / (std::string(name) + ".png");
    const std::string problem = savePng(screen, file.string().c_str(), false);
    if (!problem.empty()) Director::fail("cannot write " + file.string() + ": " + problem);
    std::printf("%s\n", file.string().c_str());
}

// A table that looks played: ten names with their scores and awards.
void fillHighScores() {
    struct Row {
        const char* name;
        int score;
        int awards[5];
    };
    const Row rows[HighScoreTable::kPlaces] = {
        {"Captain Kelp", 402150, {1, 1, 0, 1, 1}}, {"Deep Dora", 251300, {1, 0, 1, 0, 1}},
        {"Sir Fizzalot", 163800, {1, 0, 0, 0, 1}}, {"Marina", 98450, {0, 0, 0, 1, 1}},
        {"Old Barnacle", 52700, {1, 0, 0, 0, 0}},  {"Puffer Pete", 21900, {0, 0, 0, 0, 1}},
        {"Coral", 9850, {0, 0, 0, 0, 0}},          {"Squidley", 4200, {0, 0, 0, 0, 0}},
        {"Fizzy Lu", 1750, {0, 0, 0, 0, 0}},       {"Gus", 600, {0, 0, 0, 0, 0}},
    };
    for (int i = 0; i < HighScoreTable::kPlaces; i++) {
        HighScoreEntry& e = game.highScores[i];
        e = HighScoreEntry();
        std::snprintf(e.name, sizeof e.name, "%s", rows[i].name);
        e.score = rows[i].score;
        for (int k = 0; k < 5; k++) e.awards[k] = rows[i].awards[k];
    }
}

// A restless player: one combination of arrows and the laser key held for a
// while, then another. Never ENTER or ESC, which would pause.
class Steering {
public:
    void step() {
        if (--left > 0) return;
        const unsigned held = player() % 16;
        key[KEY_LEFT] = (held & 1) != 0;
        key[KEY_RIGHT] = (held & 2) != 0 && !key[KEY_LEFT];
        key[KEY_UP] = (held & 4) != 0;
        key[KEY_SPACE] = (held & 8) != 0;
        left = 10 + static_cast<int>(player() % 60);
    }
    static void letGo() { key[KEY_LEFT] = key[KEY_RIGHT] = key[KEY_UP] = key[KEY_SPACE] = 0; }

private:
    std::mt19937 player{kSeed};
    int left = 0;
};

// Fish, barrels and mines in sight: a busy picture has several.
int dangersInSight() {
    int n = 0;
    for (int k = 0; k < actorPool.activeCount; k++) {
        const Actor& a = actorPool[k];
        const int screenY = a.y - static_cast<int>(game.cameraY);
        n += a.alive && a.contact == 1 && a.x > 0 && a.x < 760 && screenY > 0 && screenY < 520;
    }
    return n;
}

// Plays with the steering until the condition, given the frames played so
// far, holds.
void playUntil(Steering& steering, bool (*condition)(int frames), int limit, const char* what) {
    for (int i = 0; !condition(i); i++) {
        if (i == limit) Director::fail(std::string("gave up waiting for ") + what);
        steering.step();
        director.polls(1);
    }
    Steering::letGo();
}

// Types a name into the name entry, a keystroke at a time, as the desktop
// puts them into the keyboard buffer; ENTER confirms it.
void typeName(const char* name) {
    for (const char* c = name; *c; c++) {
        const int scancode = *c == ' ' ? KEY_SPACE : KEY_A + (std::tolower(*c) - 'a');
        simulate_ukeypress(*c, scancode);
        director.polls(3);
    }
}

void confirmName() { simulate_ukeypress('\r', KEY_ENTER); }

// Which sounds the game has asked for: the script follows the screens by them.
std::vector<int> heard;
bool wasHeard(int slot) {
    for (int s : heard)
        if (s == slot) return true;
    return false;
}

// ENTER on "Play": the game fades in, its ready state waiting for ENTER.
void startGame() { director.tap(KEY_ENTER, 0); }

// The whole visit, from the menu to Quit.
void visit() {
    director.ticksPerPoll = 2;
    director.start([] { game.runFrontEnd(); });
    director.polls(700);  // the ocean comes alive behind the menu
    shoot("menu");

    director.tap(KEY_DOWN);
    director.tap(KEY_ENTER, 300);
    shoot("options");
    director.tap(KEY_ESC);  // back on "Play"

    for (int i = 0; i < 3; i++) director.tap(KEY_DOWN);
    director.tap(KEY_ENTER, 10);
    shoot("instructions");
    director.tap(KEY_ENTER);
    for (int i = 0; i < 3; i++) director.tap(KEY_UP);

    // A game on Normal: the ready state, busy play, the pause, Game Over.
    startGame();
    director.ticksPerPoll = kTicksPerFrame;
    director.until([] { return game.state == STATE_READY && game.startBlink % 100 == 30; }, 2000,
                   "the ready state");
    shoot("ready");
    director.tap(KEY_ENTER, 1);
    Steering steering;
    playUntil(
        steering,
        [](int frames) {
            // Some way up, the bubble in sight (not blinking), points on the
            // display and danger all around.
            return frames > 300 && world.graceTicks == 0 && world.score > 0 && world.life >= 3 &&
                   dangersInSight() >= 6;
        },
        40000, "busy play");
    shoot("play");
    director.tap(KEY_ESC, 5);
    shoot("pause");
    director.tap(KEY_ENTER, 1);
    playUntil(steering, [](int) { return game.state == STATE_GAME_OVER; }, 20000, "Game Over");
    director.polls(3);
    shoot("game-over");

    director.tap(KEY_ENTER, 3);
    typeName("Wobbly Bob");
    director.polls(10);
    shoot("name-entry");
    confirmName();
    director.tap(KEY_ENTER, 600);
    shoot("high-scores");
    director.tap(KEY_ESC);

    // A climb to the surface on Normal, shielded the whole way: the win
    // screen, its name entry and the Beer Challenge unlock.
    startGame();
    director.ticksPerPoll = kTicksPerFrame;
    director.until([] { return game.state == STATE_READY; }, 100, "the second game");
    director.tap(KEY_ENTER, 1);
    heard.clear();
    key[KEY_UP] = 1;
    for (int i = 0; !wasHeard(SOUND_VICTORY); i++) {
        if (i == 40000) Director::fail("gave up climbing to the surface");
        world.graceTicks = World::kGraceTicks;
        director.polls(1);
    }
    key[KEY_UP] = 0;
    director.polls(1700 / kTicksPerFrame);  // the results appear after 1600 ticks
    shoot("win");
    director.tap(KEY_ENTER, 3);
    typeName("Surface Sue");
    confirmName();
    director.tap(KEY_ENTER, 20);
    if (!wasHeard(SOUND_BEER_JINGLE)) Director::fail("winning on Normal unlocked nothing");
    shoot("beer-unlocked");
    director.tap(KEY_ENTER, 300);
    director.tap(KEY_ESC);

    // A Beer Challenge: chosen with LEFT on "Play", the whole game in the buzz.
    director.ticksPerPoll = 2;
    director.tap(KEY_LEFT);
    shoot("menu-beer-challenge");
    startGame();
    director.ticksPerPoll = kTicksPerFrame;
    director.until([] { return game.state == STATE_READY; }, 100, "the Beer Challenge");
    director.tap(KEY_ENTER, 1);
    Steering beerSteering;
    playUntil(
        beerSteering,
        [](int frames) {
            return frames > 250 && world.graceTicks == 0 && world.life > 0 && dangersInSight() >= 5;
        },
        40000, "a Beer Challenge under way");
    shoot("beer-challenge");
    director.tap(KEY_ESC, 5);
    director.tap(KEY_ESC);

    director.ticksPerPoll = 2;
    director.tap(KEY_ESC);
    director.tap(KEY_ESC, 0);
    director.finish(1000);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <wobbin.dat> <out folder>\n", argv[0]);
        return 2;
    }
    outFolder = argv[2];
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) Director::fail("cannot start Allegro");
    set_color_depth(16);
    // The 5-6-5 pixels of the display the game opens, red in the top bits,
    // which the game's fixed colours assume; without a display Allegro's
    // memory bitmaps would put blue there.
    _rgb_r_shift_16 = 11;
    _rgb_g_shift_16 = 5;
    _rgb_b_shift_16 = 0;

    std::string problem;
    gameData = loadGameData(argv[1], problem);
    if (!gameData) Director::fail(std::string("cannot use ") + argv[1] + ": " + problem);

    // The game's objects as start-up leaves them, with a memory screen and
    // no timer, sound device or joystick. Without a keyboard driver Allegro's
    // scancode_to_ascii crashes; one with no functions makes it use its own
    // US key table.
    static KEYBOARD_DRIVER noKeyboard = {};
    keyboard_driver = &noKeyboard;
    joystickMissing = 1;
    screen = create_bitmap(800, 600);
    game.buffer = create_bitmap(800, 600);
    display.backdrop = create_bitmap(800, 600);
    display.canvas = create_bitmap(800, 600);
    clear_bitmap(screen);
    clear_bitmap(display.canvas);
    display.loadSprites();
    actorPool.create();
    shotPool.create();
    soundBank.mode = 1;
    game.difficulty = 3;
    fillHighScores();
    setPlayWatcher([](int slot, int) { heard.push_back(slot); });

    // What the game saves goes to a folder of its own, removed at the end.
    const fs::path scratch = fs::temp_directory_path() / ("wobbin_screens_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    gameFiles.highScoreFile = (scratch / "high.dat").string();
    seedRandom(kSeed);
    // Frames take no time: how many ticks a frame spans is the loops' own
    // choice, not the machine's speed, so every run draws the same pictures,
    // at a desktop's pace on every platform.
    FramePacer::clockMs = [] { return 0.0; };
    FramePacer::fewestTicks = FramePacer::kTicksPerFrame;
    // A game from the menu is seeded afresh: with the same seed every run.
    Game::freshSeed = [] { return static_cast<std::uint32_t>(kSeed); };

    drawTitleCard(display.canvas);
    game.state = STATE_INTRO;
    world.reset();
    drawTitleCardPrompt(display.canvas);
    display.show();
    shoot("title-card");

    visit();

    fs::remove_all(scratch, ec);
    return 0;
}
