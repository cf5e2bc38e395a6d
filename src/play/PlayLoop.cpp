#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/FocusWatch.h"
#include "app/FramePacer.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/Transitions.h"
#include "play/GameState.h"
#include "play/PlayResult.h"
#include "play/PlayTape.h"
#include "play/Recording.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kStartDelay = 75;  // ticks after the start in which ENTER does not pause
constexpr int kCatchUpTicks = 3;  // after the fourth tick of a pass the backlog is dropped
constexpr int kShotRise = 5;
constexpr int kShotMargin = 2;  // a shot must be this far inside an actor's edge, plus one

bool startPressed() {
    return keyBindings.held(KeyBindings::START) || (joystickMissing == 0 && joy[0].button[0].b);
}

// Walls, banners, powerups and teens let the laser pass.
bool laserProof(const Actor& a) {
    return a.sprite == display.spriteHandle[SPR_WALL] ||
           a.sprite == display.spriteHandle[SPR_CHECKPOINT] ||
           a.sprite == display.spriteHandle[SPR_POWERUP] ||
           a.sprite == display.spriteHandle[SPR_TEEN];
}

bool shotInside(const Shot& s, const Actor& a) {
    return s.x > a.x + kShotMargin && s.y > a.y + kShotMargin &&
           s.x < a.x + a.width - kShotMargin && s.y < a.y + a.height - kShotMargin;
}
}  // namespace

std::uint32_t (*Game::freshSeed)() = [] { return static_cast<std::uint32_t>(std::random_device{}()); };

void Game::startGame() {
    std::uint32_t seed = freshSeed();
    if (tape) seed = tape->begin(seed);
    seedRandom(seed);
    actorPool.clear();
    state = STATE_INTRO;
    world.reset();
    if (tape) tape->ready();
}

bool Game::endTape(int ending) {
    if (!tape) return false;
    tape->end(ending);
    if (tape->replaying()) return true;
    tape = nullptr;  // only the next game is recorded
    return false;
}

int Game::playFrame() {
    if (keyBindings.held(KeyBindings::SCREENSHOT)) save_bitmap("scr.bmp", buffer, nullptr);

    ticksThisFrame = -1;
    while (pendingTicks.load() != 0 && !(tape && tape->passEnds())) {
        if (const int result = runTick()) return result;
    }

    // The viewer of a replay leaves with the leave key (ESC); the recorded
    // keys play on.
    if (tape && tape->replaying() && keyBindings.held(KeyBindings::LEAVE)) {
        tape->stop();
        return PLAY_TO_MENU;
    }
    const bool ready = state == STATE_READY;
    int keys = 0;
    if (ready && startPressed()) keys |= PlayTape::kStart;
    if (ready && keyBindings.held(KeyBindings::LEAVE)) keys |= PlayTape::kLeave;
    if (tape) {
        keys = tape->passKeys(ready, keys);
        if (tape->over()) return PLAY_TO_MENU;  // the replay went apart
    }
    if (!ready) return PLAY_CONTINUE;
    if (keys & PlayTape::kStart) {
        startDelay = kStartDelay;
        world.bubbleVisible = 1.0f;
        state = STATE_PLAYING;
        soundBank.play(SOUND_START_POWER, 0);
    }
    if (keys & PlayTape::kLeave) {
        soundBank.resetMusicChannel();
        endTape(Recording::QUIT);
        return PLAY_TO_MENU;
    }
    return PLAY_CONTINUE;
}

int Game::runTick() {
    if (startDelay) startDelay--;
    if (teenCooldown) teenCooldown--;

    if (const int result = world.update()) return result;
    followCamera();
    actorPool.update();
    stepShots();

    if (state == STATE_READY && ++startBlink > 100) startBlink = 0;

    // ESC pauses a game under way; in the ready state the pass takes it as
    // leaving, so one press goes back to the menu.
    const bool pause = (state != STATE_READY && tickInput.has(TickInput::ESC)) ||
                       (state == STATE_PLAYING && tickInput.has(TickInput::ENTER) && startDelay == 0);
    if (pause) {
        if (pauseScreen()) {
            endTape(Recording::QUIT);
            return PLAY_TO_MENU;
        }
        // Time spent paused is not caught up.
        pendingTicks.store(1);
    }
    // A replay that went apart stops here.
    if (tape && !tape->tickEnded()) return PLAY_TO_MENU;
    pendingTicks.fetch_sub(1);

    // A slow display must not stall in catch-up: the fourth tick of a pass
    // is followed by one more, and older backlog is dropped.
    if (++ticksThisFrame == kCatchUpTicks) pendingTicks.store(1);
    return PLAY_CONTINUE;
}

void Game::stepShots() {
    for (Shot* shot : shotPool.shot) {
        Shot& s = *shot;
        if (!s.alive) continue;
        s.y -= kShotRise;
        if (s.y < cameraY - 20.0) s.alive = 0;
        if (!s.alive) continue;

        // Only the slots of this game: in low detail, actors left beyond
        // slot 49 by an earlier game are neither shown nor updated, so they
        // must not be hit either.
        for (int k = 0; k < actorPool.activeCount; k++) {
            Actor& a = actorPool[k];
            if (!a.alive || laserProof(a) || !shotInside(s, a)) continue;
            s.alive = 0;
            a.alive = 0;
            // Only kills made while the laser power runs count.
            if (world.laserTicks) world.countKill();
            break;
        }
    }
}

int Game::pauseScreen() {
    // The paused frame must not shake.
    const int savedBeerTicks = world.beerTicks;
    world.beerTicks = 0;
    const bool replay = tape && tape->replaying();
    std::uint32_t recordedTicks = 0;
    bool recordedQuit = false;
    if (replay && !tape->recordedPause(recordedTicks, recordedQuit)) return 1;  // apart
    if (!replay) {
        input::waitRelease(KeyBindings::START);
        input::waitRelease(KeyBindings::LEAVE);
    }
    stipple(buffer, 0);

    // Until the player resumes or quits, or, in a replay, as long as the
    // recorded pause, shortened; there ESC leaves the replay.
    const std::uint32_t shownTicks =
        replay && tape->showsPauses ? std::min(recordedTicks, PlayTape::kLongestPauseShown) : 0;
    std::uint32_t pausedTicks = 0;
    bool quit = false;
    if (replay ? shownTicks > 0 : !keyBindings.held(KeyBindings::START)) {
        FONT* text = gameFont(entry::kFontText);
        FONT* title = gameFont(entry::kFontTitle);
        int counter = 0;
        // The timer paces the blinking title; its ticks are dropped anyway
        // when play goes on.
        FramePacer pacer;
        for (;;) {
            if (pacer.frameDue()) {
                pacer.draw([&] {
                    // 0 to 200, a step for each of the game's own frames.
                    counter = (counter + pacer.gameFrames()) % 201;
                    textout_centre_ex(buffer, title, "pAuSeD", 405, 253, 0, -1);
                    textout_centre_ex(buffer, text, "press ESC to quit", 405, 328, 0, -1);
                    textout_centre_ex(buffer, text, "press ESC to quit", 400, 325, colorWhite, -1);
                    textout_centre_ex(buffer, title, "pAuSeD", 400, 250,
                                      counter < 100 ? colorHighlight : colorWhite, -1);
                    present();
                });
            }
            pacer.waitTick();
            const int ran = pendingTicks.exchange(0);
            pacer.ticksRan(ran);
            pausedTicks += ran;
            if (replay) {
                if (keyBindings.held(KeyBindings::LEAVE)) {
                    tape->stop();
                    return 1;
                }
                if (pausedTicks >= shownTicks) break;
            } else if (keyBindings.held(KeyBindings::LEAVE)) {
                quit = true;
                break;
            } else if (keyBindings.held(KeyBindings::START)) {
                break;
            }
        }
    }
    if (!replay && tape) tape->paused(pausedTicks, quit);
    // Quitting leaves the buzz off: the caller resets the world anyway.
    if (quit || (replay && recordedQuit)) return 1;

    if (!replay) input::waitRelease(KeyBindings::START);
    // The keyboard lost while paused, the player's return to the game
    // included, does not pause play again at once.
    FocusWatch::takeLoss();
    world.beerTicks = savedBeerTicks;
    return 0;
}
