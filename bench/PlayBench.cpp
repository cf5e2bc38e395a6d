#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

#include "actors/ActorPool.h"
#include "actors/ShotPool.h"
#include "app/Game.h"
#include "frontend/Transitions.h"
#include "play/GameState.h"
#include "play/World.h"

namespace {
void newGame() {
    game.difficulty = 4;
    game.state = STATE_READY;
    world.reset();
    game.state = STATE_PLAYING;
}

// One logic tick of a game in play: the world update and the camera. The
// game restarts whenever it ends.
void BM_WorldTick(benchmark::State& state) {
    std::srand(1);
    joystickMissing = 1;
    newGame();
    for (auto _ : state) {
        if (world.update() != 0) newGame();
        game.followCamera();
    }
    benchmark::DoNotOptimize(world.bubbleY);
}
BENCHMARK(BM_WorldTick);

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
}  // namespace

int main(int argc, char** argv) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(16);
    actorPool.create();
    shotPool.create();
    game.buffer = create_bitmap(800, 600);
    screen = create_bitmap(800, 600);
    clear_bitmap(game.buffer);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
