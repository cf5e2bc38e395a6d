#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "actors/Spawners.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "frontend/FrontEnd.h"
#include "frontend/Transitions.h"
#include "play/GameState.h"
#include "play/HeadlessGame.h"
#include "play/World.h"

namespace {
void newGame() {
    game.difficulty = 4;
    game.state = STATE_READY;
    world.reset();
    game.state = STATE_PLAYING;
}

// One logic tick of a game in play: the world update and the camera. The
// game starts again before it reaches the surface, whose end screens wait
// for a player.
void BM_WorldTick(benchmark::State& state) {
    seedRandom(1);
    joystickMissing = 1;
    newGame();
    for (auto _ : state) {
        world.update();
        game.followCamera();
        if (world.bubbleY < 1000.0f) newGame();
    }
    benchmark::DoNotOptimize(world.bubbleY);
}
BENCHMARK(BM_WorldTick);

// A busy moment of a Normal game: every one of the 150 slots alive (the
// opening walls and floor, then fish, barrels and bubbles all over the
// screen), all 20 laser shots in flight, the bubble shielded so it lives on.
void buildBusyScene() {
    seedRandom(7);
    game.difficulty = 3;
    game.lowDetail = 0;
    game.state = STATE_READY;
    world.reset();
    game.state = STATE_PLAYING;
    world.bubbleVisible = 1.0f;
    world.laserTicks = 3000;
    world.graceTicks = 100000;
    const int top = static_cast<int>(game.cameraY);
    for (int k = 0; k < actorPool.activeCount; k++) {
        Actor& a = actorPool[k];
        if (a.alive) continue;
        a.reset();
        if (k % 5 == 0 && k > 8) {
            spawnBarrel(k, randomRange(120, 620), top + randomRange(0, 540), 100, 1, 0);
        } else if (k % 5 == 1 && k > 8) {
            // The first free general slot is this one.
            emitBubble(randomRange(100, 700), top + randomRange(0, 600), 3, 1, 3, 0, 100000, 100001);
        } else {
            spawnFish(k, kRandom, kRandom, 1, randomRange(1, 10), kAnyLook);
            a.y = top + randomRange(0, 540);
            a.x = randomRange(100, 650);
        }
    }
    int alive = 0;
    for (int k = 0; k < actorPool.activeCount; k++) alive += actorPool[k].alive;
    if (alive != ActorPool::kSlots) std::abort();
    for (int s = 0; s < ShotPool::kSlots; s++) {
        shotPool[s].alive = 1;
        shotPool[s].x = 100 + 30 * s;
        shotPool[s].y = top + 580;
    }
}

// One logic tick over the busy scene: the world, the camera, the actor pass
// with its touch tests, and the shots. The scene is rebuilt now and then,
// outside the timing, before it thins out.
void BM_BusyTick(benchmark::State& state) {
    buildBusyScene();
    int ticks = 0;
    for (auto _ : state) {
        pendingTicks = 1;
        game.ticksThisFrame = -1;
        game.runTick();
        if (++ticks == 200) {
            state.PauseTiming();
            buildBusyScene();
            ticks = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BusyTick);

// Drawing the busy scene with the display into the 800x600 back buffer, and
// presenting it into a memory screen.
void BM_DrawFrameBusy(benchmark::State& state) {
    buildBusyScene();
    for (auto _ : state) {
        game.drawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrameBusy);

// The floor under any frame: one plain copy of a 16-bit 800x600 picture.
void BM_FrameCopy(benchmark::State& state) {
    BITMAP* from = create_bitmap(800, 600);
    BITMAP* to = create_bitmap(800, 600);
    clear_to_color(from, makecol16(30, 60, 200));
    for (auto _ : state) {
        blit(from, to, 0, 0, 0, 0, 800, 600);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(from);
    destroy_bitmap(to);
}
BENCHMARK(BM_FrameCopy);

void BM_Stipple(benchmark::State& state) {
    for (auto _ : state) {
        stipple(game.buffer, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Stipple);

void BM_TintRect(benchmark::State& state) {
    clear_to_color(game.buffer, makecol16(120, 160, 200));
    for (auto _ : state) {
        tintRect(game.buffer, 0, 0, 800, 600, -1, 1, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TintRect);

// One picture of the main menu: the live ocean, the logo and the items,
// presented into a memory screen; the ocean moves on three ticks a frame.
void BM_MenuFrame(benchmark::State& state) {
    seedRandom(3);
    game.difficulty = 3;
    FrontEnd menu(game);
    menu.start();
    for (int i = 0; i < 600; i++) menu.step();
    menu.fadeInPending = false;
    for (auto _ : state) {
        for (int i = 0; i < 3; i++) menu.step();
        menu.draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// Presenting into a memory screen, still (arg 0) and shaking under the beer buzz (arg 1).
void BM_Present(benchmark::State& state) {
    world.beerTicks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        game.present();
        benchmark::ClobberMemory();
    }
    world.beerTicks = 0;
}
BENCHMARK(BM_Present)->Arg(0)->Arg(1);

// Presenting the busy scene onto a 32-bit memory screen as the desktop's
// screen would be: a 2x window on 2560x1440 (arg 0), full screen on
// 1920x1080, scaled by 1.8 (arg 1), a 1x window on 1024x768 (arg 2) and full
// screen on 3840x2160, scaled by 3.6 (arg 3). A band-at-a-time show costs
// the same.
void BM_PresentScaled(benchmark::State& state) {
    struct Screen {
        int w, h, desktopW, desktopH, windowed, scale;
    };
    const Screen screens[] = {{1600, 1200, 2560, 1440, 1, 2}, {1920, 1080, 1920, 1080, 0, 0},
                              {800, 600, 1024, 768, 1, 1}, {3840, 2160, 3840, 2160, 0, 0}};
    const Screen& s = screens[state.range(0)];
    BITMAP* plain = screen;
    screen = create_bitmap_ex(32, s.w, s.h);
    display.desktopW = s.desktopW;
    display.desktopH = s.desktopH;
    display.scale = s.scale;
    Display::setGraphicsMode = [](int, int, int, int, int) { return 0; };
    if (display.setMode(800, 600, 16, s.windowed) != 0) std::abort();
    buildBusyScene();
    game.drawFrame();
    for (auto _ : state) {
        game.present();
        benchmark::ClobberMemory();
    }
    destroy_bitmap(screen);
    screen = plain;
    display.desktopW = display.desktopH = 0;
    display.scale = 0;
    display.setMode(800, 600, 16, 1);
    Display::setGraphicsMode = set_gfx_mode;
}
BENCHMARK(BM_PresentScaled)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The board's check of a run: a recorded game replayed headless to its end
// on one core, as fast as it goes. "x real time" is how many times faster
// than the game was played.
void BM_ReplayRecordedGame(benchmark::State& state) {
    Recording r;
    if (!Recording::load(std::string(WOBBIN_REPLAYS_DIR) + "/hard.wbr", r).empty()) {
        state.SkipWithError("no recorded game");
        return;
    }
    for (auto _ : state) {
        const HeadlessGame::Replayed replayed = HeadlessGame::replay(r);
        if (replayed.outcome != PlayTape::kReached) state.SkipWithError("the replay went apart");
    }
    const double ticks = static_cast<double>(r.ticks) * static_cast<double>(state.iterations());
    state.counters["ticks/s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["x real time"] = benchmark::Counter(ticks / 330.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayRecordedGame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (!HeadlessGame::start(WOBBIN_DATA_FILE).empty()) return 2;
    clear_bitmap(game.buffer);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
