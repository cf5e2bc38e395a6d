/*
 * Runs the game's menu and the games started from it. run and playPasses are both loops woken by a
 * FramePacer that consume the pendingTicks counter: the menu calls step once per tick, each game
 * pass takes one tick at a time, and a frame is drawn when the pacer says one is due. step reads
 * the keys and hands choices to confirm and option changes to changeValue, with inputDelay spacing
 * out repeats. For the world table, takeTicket attaches a recording tape seeded by a board ticket
 * before a game starts and sendEndedGame hands a kept recording to the board client when the game
 * ends.
 */
#include "frontend/FrontEnd.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "actors/ActorPool.h"
#include "actors/StripFrame.h"
#include "app/BoardClient.h"
#include "app/Colors.h"
#include "app/ConfigFile.h"
#include "app/Display.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/GameFiles.h"
#include "app/Input.h"
#include "app/ScreenLayout.h"
#include "frontend/Transitions.h"
#include "platform/SettingsSave.h"
#include "play/GameState.h"
#include "play/PlayResult.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kMoveDelay = 60;     // ticks between cursor steps while a key is held
constexpr int kConfirmDelay = 80;  // ticks after a choice before keys count again

const char* const kDifficultyLabels[] = {"Difficulty: < Very Easy >", "Difficulty: < Easy >",
                                         "Difficulty: < Normal >", "Difficulty: < Hard! >"};
const char* const kSoundLabels[] = {"Sound: < off >", "Sound: < music & sfx >", "Sound: < sfx >"};

// The secret: B, R, E and W held together.
bool unlockChordHeld() { return key[KEY_B] && key[KEY_R] && key[KEY_E] && key[KEY_W]; }

// Steps by one only: wrap(5, 1, 4) gives 1 and wrap(0, 1, 4) gives 4.
int wrap(int value, int low, int high) {
    if (value < low) return high;
    if (value > high) return low;
    return value;
}

// The menu background: the ocean without the bubble, a fresh world.
void resetOcean(Game& g) {
    world.reset();
    g.state = STATE_ATTRACT;
    world.bubbleVisible = 0.0f;
    // One tick is left pending, so the time spent on another screen is not caught up on return.
    pendingTicks.store(1);
}
}  // namespace

int Game::runFrontEnd() { return FrontEnd(*this).run(); }

int Game::runReplay() { return FrontEnd(*this).replay(); }

int FrontEnd::run() {
    start();
    FramePacer pacer;
    // The screens and games reached from the menu are gaps the counts leave out.
    FrameStats stats;
    stats.start();
    for (;;) {
        pacer.waitTick();
        boardClient.pump(true);
        stats.passStarted(pendingTicks.load());
        int ran = 0;
        // New ticks may arrive while this runs; each is counted down only after its step returns
        // kGoOn.
        while (pendingTicks.load() != 0) {
            const int result = step();
            if (result != kGoOn) {
                stats.report("menu");
                return result;
            }
            pendingTicks.fetch_sub(1);
            ran++;
        }
        pacer.ticksRan(ran);
        stats.ticksRan(ran);
        if (pacer.frameDue()) {
            pacer.draw([this] { draw(); }, fadeInPending);
            stats.frameDrawn();
        }
    }
}

void FrontEnd::start() {
    game.state = STATE_ATTRACT;
    world.bubbleVisible = 0.0f;
    resetOcean(game);
    // Waits for the key that opened the menu to be let go, so it does not select an item at once.
    input::waitRelease(KeyBindings::START);
    if (keyBindings.held(KeyBindings::LEAVE)) input::waitRelease(KeyBindings::LEAVE);
    rebuildLabels();
}

int FrontEnd::step() {
    highlightPhase += 0.3f;
    // The phase drives the highlighted label's sway in draw.
    if (highlightPhase > 380.0f) highlightPhase = 0.0f;
    if (inputDelay > 0) inputDelay--;
    if (++pulseCounter == 200) pulseCounter = 0;
    // The counter cycles 0 to 199: at 0, 20, …, 80 the logo grows by one and at 100, …, 180 it
    // shrinks by one, so it pulses through five sizes.
    if (pulseCounter % 20 == 0) logoPulse += pulseCounter < 100 ? 1 : -1;

    if (!beerUnlocked && unlockChordHeld()) game.unlockBeerChallenge();
    if (keyBindings.held(KeyBindings::SCREENSHOT)) save_bitmap("scr.bmp", game.buffer, nullptr);
    actorPool.update();

    const bool enterHeld = keyBindings.held(KeyBindings::START);
    // Menu items are numbered from 1 to items(); the cursor stops at either end instead of
    // wrapping.
    if (keyBindings.held(KeyBindings::DOWN) && inputDelay == 0 && selection < items()) {
        selection++;
        soundBank.play(SOUND_HIT, 0);
        inputDelay = kMoveDelay;
    }
    if (keyBindings.held(KeyBindings::UP) && inputDelay == 0 && selection > 1) {
        selection--;
        soundBank.play(SOUND_HIT, 0);
        inputDelay = kMoveDelay;
    }
    // On the options screen ESC goes back; on the main menu it first moves to the last item and a
    // second press on that item fades out and quits.
    if (keyBindings.held(KeyBindings::LEAVE) && inputDelay == 0) {
        inputDelay = kConfirmDelay;
        if (screen == OPTIONS) {
            screen = MAIN_MENU;
            selection = 1;
            pendingTicks.store(1);
        } else if (selection == items()) {
            fadeOut(50);
            input::waitRelease(KeyBindings::START);
            input::waitRelease(KeyBindings::LEAVE);
            return 0;
        } else {
            selection = items();  // the first ESC only points at "Quit"
        }
    }
    // Enter on an options value is left to changeValue, where it steps the value forward; only the
    // last row reaches confirm.
    const bool optionValue = screen == OPTIONS && selection < items();
    if (enterHeld && inputDelay == 0 && !optionValue) {
        soundBank.play(SOUND_CONFIRM, 0);
        inputDelay = kConfirmDelay;
        // confirm runs with inputDelay already set, so the changeValue call below returns at once
        // in the same tick.
        const int result = confirm();
        if (result != kGoOn) return result;
    }
    const int result = changeValue();
    if (result != kGoOn) return result;
    rebuildLabels();
    return kGoOn;
}

int FrontEnd::confirm() {
    if (screen == OPTIONS) {  // "Back"
        screen = MAIN_MENU;
        // Returning from Options leaves the cursor on the Options item.
        selection = 2;
        input::waitRelease(KeyBindings::START);
        return kGoOn;
    }
    switch (selection) {
    case 1:
        playGames();
        break;
    case 2:
        screen = OPTIONS;
        selection = 1;
        pendingTicks.store(1);
        input::waitRelease(KeyBindings::START);
        break;
    case 3:
        game.showHighScores();
        input::waitRelease(KeyBindings::LEAVE);
        input::waitRelease(KeyBindings::START);
        resetOcean(game);
        fadeInPending = true;
        break;
    case 4:
        game.showInstructions();
        fadeInPending = true;
        pendingTicks.store(1);
        break;
    // Any other item, the last one, quits with result 0.
    default:
        fadeOut(20);
        return 0;
    }
    return kGoOn;
}

int FrontEnd::changeValue() {
    const int direction = keyBindings.held(KeyBindings::RIGHT) ? 1 : keyBindings.held(KeyBindings::LEFT) ? -1 : 0;
    // Nothing changes without a direction or Enter, while the delay lasts, or on the last row.
    if ((direction == 0 && !keyBindings.held(KeyBindings::START)) || inputDelay > 0 || selection == items())
        return kGoOn;
    if (screen == MAIN_MENU) {
        // On the main menu only the first row, once the Beer Challenge is unlocked, can be
        // changed: it toggles between that and the plain game.
        if (selection == 1 && beerUnlocked) {
            game.beerSelected = !game.beerSelected;
            inputDelay = kConfirmDelay;
            soundBank.play(SOUND_CONFIRM, 0);
        }
        return kGoOn;
    }
    inputDelay = kConfirmDelay;
    soundBank.play(SOUND_CONFIRM, 0);
    const int step = direction != 0 ? direction : 1;  // ENTER steps forward
    switch (selection) {
    case 1:
        game.difficulty = wrap(game.difficulty + step, 1, 4);
        break;
    case 2:
        soundBank.mode = wrap(soundBank.mode + step, 0, 2);
        // The music starts again from the beginning when it is wanted.
        soundBank.stop(SOUND_MUSIC);
        if (soundBank.mode == 1) soundBank.play(SOUND_MUSIC, 1);
        break;
    case 3:
        game.lowDetail = !game.lowDetail;
        break;
    case 4: {
        // Full screen, then the windows from the largest scale that fits down.
        const std::vector<int> choices =
            ScreenLayout::screenChoices(display.desktopW, display.desktopH);
        const int now = display.windowed ? display.windowScale() : 0;
        const int count = static_cast<int>(choices.size());
        // When the current mode is not among the choices, at becomes count and the next step
        // starts over from the front.
        int at = static_cast<int>(std::find(choices.begin(), choices.end(), now) - choices.begin());
        // The double modulo keeps the index positive: count 4, at 0 and step -1 give 3, the last
        // choice.
        at = ((at + step) % count + count) % count;
        // A failed switch returns -1 through step and run, ending the menu.
        if (!game.switchScreen(choices[at])) return -1;
        break;
    }
    case 5:
        boardClient.setSending(!boardClient.sending());
        // The world-table choice is written to the config file only when the game keeps files.
        if (game.keepsFiles) ConfigFile::writeBoardSending(gameFiles.configFile, boardClient.sending());
        break;
    }
    if (platform::savesSettingsWhenChanged()) game.saveHighScores();
    return kGoOn;
}

// The options screen has one extra row, the world-table switch, when the board client is
// configured.
int FrontEnd::items() const { return screen == OPTIONS && boardClient.configured() ? kMostItems : kItems; }

void FrontEnd::rebuildLabels() {
    const auto set = [this](int item, const char* text) {
        // Items are numbered from 1, so item k is stored in labels[k - 1]; longer text is cut to
        // the label's size.
        std::snprintf(labels[item - 1], sizeof labels[0], "%s", text);
    };
    if (screen == MAIN_MENU) {
        set(1, !beerUnlocked ? "Play" : game.beerSelected ? "< Beer Challenge >" : "< Play >");
        set(2, "Options");
        set(3, "HiScores");
        set(4, "Instructions");
        set(5, "Quit");
        return;
    }
    set(1, game.difficulty >= 1 && game.difficulty <= 4 ? kDifficultyLabels[game.difficulty - 1] : "");
    set(2, soundBank.mode >= 0 && soundBank.mode <= 2 ? kSoundLabels[soundBank.mode] : "");
    set(3, game.lowDetail ? "Detail: < lo >" : "Detail: < hi >");
    char window[32];
    std::snprintf(window, sizeof window, "< Windowed %dx >", display.windowScale());
    set(4, display.windowed ? window : "< Fullscreen >");
    if (items() == kMostItems) set(5, boardClient.sending() ? "World table: < on >" : "World table: < off >");
    set(items(), "Back");
}

void FrontEnd::draw() {
    BITMAP* b = game.buffer;
    game.drawFrame();

    drawLogo(b);

    FONT* f = gameFont(entry::kFontText);
    for (int k = 1; k <= items(); k++) {
        // Rows are 35 pixels apart, and the screen's enum value shifts the whole list down by 22
        // pixels per step.
        const int y = 348 + 22 * screen + 35 * (k - 1);
        float sway = 0.0f;
        int colour = colorWhite;
        if (k == selection) {
            // Allegro's fixed-point sine: up to 3 pixels either way.
            sway = fixtof(3 * fixsin(ftofix(highlightPhase * 4.0)));
            colour = colorHighlight;
        }
        // The black copy 3 pixels right and down is drawn first as the shadow; -1 leaves the text
        // background transparent.
        textout_centre_ex(b, f, labels[k - 1], static_cast<int>(sway + 403.0), y + 3, 0, -1);
        textout_centre_ex(b, f, labels[k - 1], static_cast<int>(sway + 400.0), y, colour, -1);
    }
    if (screen == OPTIONS) {
        FONT* title = gameFont(entry::kFontTitle);
        textout_centre_ex(b, title, "Options", 403, 293, 0, -1);
        textout_centre_ex(b, title, "Options", 400, 290, colorHighlight, -1);
    }

    // A pending fade-in replaces the usual present for this one frame.
    if (fadeInPending) {
        fadeInPending = false;
        fadeIn(b, 50);
    } else {
        game.present();
    }
}

FrontEnd::~FrontEnd() {
    // Frees each cached logo size made by drawLogo.
    for (BITMAP* logo : logoAtSize)
        if (logo) destroy_bitmap(logo);
}

// Stretching the large logo is most of a menu picture's cost; a copy of it
// at each size it pulses through is made once, and drawn like a sprite.
void FrontEnd::drawLogo(BITMAP* b) {
    BITMAP* logo = display.spriteHandle[SPR_LOGO];
    const int p = logoPulse;
    const int x = 275 - p;
    const int y = 175 - p;
    // The logo is 5 by 2 pixels per pulse step and moves left and up as it grows: pulse 80 gives
    // 400×160 at 195, 95.
    const int w = static_cast<int>(p * 0.01 * 500);
    const int h = static_cast<int>(p * 0.01 * 200);
    const int size = p - kSmallestLogo;
    // Sizes outside the cache are stretched every frame instead.
    if (size < 0 || size >= kLogoSizes || w <= 0 || h <= 0) {
        stretch_sprite(b, logo, x, y, w, h);
        return;
    }
    BITMAP*& stretched = logoAtSize[size];
    // The copy is made on first use; if creating it fails the slot stays null, the logo is
    // stretched directly and creation is tried again next frame.
    if (!stretched && (stretched = create_bitmap(w, h))) {
        // Mask colour first, so pixels the logo leaves uncovered stay transparent when the copy is
        // drawn as a sprite.
        clear_to_color(stretched, bitmap_mask_color(stretched));
        stretch_sprite(stretched, logo, 0, 0, w, h);
    }
    if (stretched)
        drawStripFrame(b, stretched, 1, x, y, w, h);
    else
        stretch_sprite(b, logo, x, y, w, h);
}

void FrontEnd::playGames() {
    // The menu's choice becomes the active mode and is cleared, so the next visit starts on the
    // plain game.
    game.beerActive = game.beerSelected;
    if (game.beerActive) soundBank.play(SOUND_BEER_JINGLE, 0);
    game.beerSelected = 0;
    fadeOut(50);
    pendingTicks.store(1);
    input::waitRelease(KeyBindings::START);

    openGame();
    const int result = playPasses();
    sendEndedGame();
    // Other results go straight back to the menu.
    if (result == PLAY_SHOW_HIGH_SCORES) {
        soundBank.stop(SOUND_START_POWER);
        pendingTicks.store(1);
        game.showHighScores();
        input::waitRelease(KeyBindings::LEAVE);
        input::waitRelease(KeyBindings::START);
        resetOcean(game);
    }
    backToMenu();
}

int FrontEnd::replay() {
    pendingTicks.store(1);
    // No menu: the game runs until its passes end, then fades out and returns 0.
    openGame();
    if (game.beerActive) soundBank.play(SOUND_BEER_JINGLE, 0);
    playPasses();
    fadeOut(50);
    return 0;
}

void FrontEnd::openGame() {
    // The ticket is taken before startGame, so a world-table game starts with its tape and seed
    // already set.
    takeTicket();
    game.startGame();
    // One frame is drawn in the attract state so the fade-in starts from that picture, then the
    // game waits in READY.
    game.state = STATE_ATTRACT;
    game.drawFrame();
    game.state = STATE_READY;
    fadeIn(game.buffer, 50);
}

int FrontEnd::playPasses() {
    // The loop wakes when a frame's ticks have come, and hands them to the
    // passes one at a time, as they would run if it woke for every tick: so
    // the catch-up limit of a pass never drops or adds a tick. A frame is
    // drawn when one is due and every tick that came has run, so it shows
    // them all: a page wakes with a refresh of the display and several ticks.
    FramePacer pacer;
    FrameStats stats;
    stats.start();
    int result = PLAY_CONTINUE;
    int arrived = 0;
    for (;;) {
        if (arrived == 0 && pendingTicks.load() == 0) pacer.waitTick();
        int came = 0;
        // All the ticks that came are taken at once and handed back one per pass: 3 ticks give
        // three passes, each finding one tick pending.
        if (arrived == 0) arrived = came = pendingTicks.exchange(0);
        if (arrived > 0) {
            arrived--;
            pendingTicks.fetch_add(1);
        }
        stats.passStarted(came);
        boardClient.pump(false);
        result = game.playFrame();
        // The pass counts its own tick plus any extra it ran this frame.
        const int ran = game.ticksThisFrame + 1;
        pacer.ticksRan(ran);
        stats.ticksRan(ran);
        if (result == PLAY_CONTINUE) {
            // Drawing waits until the last tick taken has run, so the frame shows them all.
            if (pacer.frameDue() && arrived == 0) {
                pacer.draw([&pacer, this] {
                    game.frameTicks = pacer.frameTicks();
                    game.frameSteps = pacer.gameFrames();
                    game.drawFrame();
                });
                stats.frameDrawn();
            }
        } else if (result == PLAY_AGAIN) {
            arrived = 0;  // the time on the Game Over screen is not caught up
            sendEndedGame();
            // A game for the world table starts afresh on its ticket's seed.
            takeTicket();
            // A new ticket gets a fresh game on its seed; without one only the world is reset.
            if (boardTape)
                game.startGame();
            else
                world.reset();
            game.drawFrame();
        } else {
            break;
        }
    }
    stats.report();
    return result;
}

void FrontEnd::takeTicket() {
    if (game.tape) return;  // a game recorded or replayed from the command line
    const std::optional<BoardClient::Ticket> ticket = boardClient.takeTicket();
    if (!ticket) return;
    boardTicket = *ticket;
    // The board tape owns the recording; game.tape points at it until sendEndedGame resets it.
    boardTape = std::make_unique<PlayTape>(PlayTape::kRecord, "");
    boardTape->seed = ticket->seed;
    game.tape = boardTape.get();
}

void FrontEnd::sendEndedGame() {
    // Nothing is sent until the tape reports the game over; then it is dropped whatever its
    // outcome, and only a kept recording goes to the board.
    if (!boardTape || !boardTape->over()) return;
    if (boardTape->outcome == PlayTape::kKept)
        boardClient.gameEnded(boardTicket, boardTape->recording, game.madeHighScore ? game.typedName : "");
    boardTape.reset();
}

void FrontEnd::backToMenu() {
    input::waitRelease(KeyBindings::LEAVE);
    game.beerActive = 0;
    game.beerSelected = 0;
    soundBank.stop(SOUND_START_POWER);
    resetOcean(game);
    fadeOut(50);
    // The next menu frame fades in from the black that fadeOut left.
    fadeInPending = true;
}
