#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "app/Display.h"
#include "app/FocusWatch.h"
#include "app/FramePacer.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/Retrace.h"
#include "play/GameState.h"
#include "play/World.h"
#include "sound/SoundBank.h"

// A game without the generated data file: 57 entries in memory (the fonts
// are Allegro's own, the bitmaps small and distinct, so every kind has its
// own sprite handle), the pools, an 800x600 back buffer and a memory screen.
// Keys are up, no joystick, no timer: a test sets pendingTicks itself.
class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        entries.assign(entry::kCount + 1, DATAFILE{});
        for (int i = 0; i < entry::kCount; i++) {
            DATAFILE& e = entries[i];
            e.type = entry::kTypes[i];
            if (e.type == DAT_FONT) {
                e.dat = font;
            } else if (e.type == DAT_BITMAP) {
                e.dat = create_bitmap(8, 8);
            } else {
                e.dat = std::calloc(1, 16);
                e.size = 16;
            }
        }
        entries[entry::kCount].type = DAT_END;
        savedData = gameData;
        gameData = entries.data();
        display.loadSprites();

        actorPool.create();
        shotPool.create();
        savedScreen = screen;
        screen = create_bitmap(800, 600);
        clear_bitmap(screen);
        display.canvas = create_bitmap(800, 600);
        clear_bitmap(display.canvas);
        game.buffer = create_bitmap(800, 600);
        clear_bitmap(game.buffer);

        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        clear_keybuf();
        game.tickInput = TickInput{};
        // A frame of one game frame, whatever the test before drew: the
        // order the tests run in differs between platforms.
        game.frameTicks = 0;
        game.frameSteps = 1;
        joystickMissing = 1;
        pendingTicks = 0;
        // Frames cost nothing here, so the pacing never stretches and every
        // screen draws once per FramePacer::kTicksPerFrame ticks, as on a
        // desktop, on every platform.
        FramePacer::clockMs = [] { return 0.0; };
        savedFewestTicks = FramePacer::fewestTicks;
        FramePacer::fewestTicks = FramePacer::kTicksPerFrame;
        // The focus watch's clock stands still unless a test moves it: how
        // long an earlier test took says nothing about the focus.
        focusClockMs() = 0;
        FocusWatch::clockMs = [] { return focusClockMs(); };
        seedRandom(1234);
        seedPictureRandom(1);
        // A game started from the menu rolls the same in every run.
        Game::freshSeed = [] { return 1234u; };
        newGame(3);
        heard().clear();
        setPlayWatcher([](int slot, int) { heard().push_back(slot); });
    }

    void TearDown() override {
        setPlayWatcher({});
        input::setScript({});
        retrace::setObserver({});
        FramePacer::clockMs = savedClock;
        FramePacer::fewestTicks = savedFewestTicks;
        FocusWatch::clockMs = savedFocusClock;
        Game::freshSeed = savedFreshSeed;
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        pendingTicks = 0;
        destroy_bitmap(game.buffer);
        game.buffer = nullptr;
        destroy_bitmap(display.canvas);
        display.canvas = nullptr;
        destroy_bitmap(screen);
        screen = savedScreen;
        shotPool.release();
        actorPool.release();
        for (int i = 0; i < entry::kCount; i++) {
            DATAFILE& e = entries[i];
            if (e.type == DAT_BITMAP) destroy_bitmap(static_cast<BITMAP*>(e.dat));
            if (e.type == DAT_DATA) std::free(e.dat);
        }
        for (BITMAP*& handle : display.spriteHandle) handle = nullptr;
        gameData = savedData;
    }

    // A fresh game at a difficulty, in the ready state.
    void newGame(int difficulty, int lowDetail = 0, int beer = 0) {
        game.difficulty = difficulty;
        game.lowDetail = lowDetail;
        game.beerActive = beer;
        game.state = STATE_READY;
        world.reset();
    }

    // The same, already playing (as after ENTER in the ready state).
    void startPlaying(int difficulty = 3) {
        newGame(difficulty);
        game.state = STATE_PLAYING;
    }

    // Runs World::update and the camera for n ticks; the last update's result.
    int ticks(int n) {
        int result = 0;
        for (int i = 0; i < n && result == 0; i++) {
            result = world.update();
            if (result == 0) game.followCamera();
        }
        return result;
    }

    // A live actor of a kind (a sprite handle index) in a slot.
    Actor& placeActor(int slot, int sprite, int x, int y, int w, int h) {
        Actor& a = actorPool[slot];
        a.reset();
        a.sprite = display.spriteHandle[sprite];
        a.x = x;
        a.y = y;
        a.baseWidth = w;
        a.baseHeight = h;
        a.activate();
        return a;
    }

    // The sound slots asked to play since the test began, in order.
    static std::vector<int>& heard() {
        static std::vector<int> slots;
        return slots;
    }
    static bool played(int slot) {
        for (int s : heard())
            if (s == slot) return true;
        return false;
    }

    // The time on the focus watch's clock, in milliseconds.
    static double& focusClockMs() {
        static double ms = 0;
        return ms;
    }

    static int pixel(BITMAP* b, int x, int y) { return reinterpret_cast<unsigned short*>(b->line[y])[x]; }

private:
    std::vector<DATAFILE> entries;
    DATAFILE* savedData = nullptr;
    BITMAP* savedScreen = nullptr;
    double (*const savedClock)() = FramePacer::clockMs;
    int savedFewestTicks = FramePacer::kTicksPerFrame;
    double (*const savedFocusClock)() = FocusWatch::clockMs;
    std::uint32_t (*const savedFreshSeed)() = Game::freshSeed;
};
