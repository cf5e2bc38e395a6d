#include "play/HeadlessGame.h"

#include <allegro.h>

#include <cerrno>

#include "actors/ActorPool.h"
#include "actors/ShotPool.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/GameDataCheck.h"
#include "app/Input.h"
#include "play/PlayResult.h"
#include "play/World.h"

std::string HeadlessGame::start(const std::string& dataFile) {
    // A test's main may have started Allegro already.
    if (!system_driver && install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return "cannot start Allegro";
    set_color_depth(16);
    std::string problem;
    gameData = loadGameData(dataFile, problem);
    if (!gameData) return problem;
    joystickMissing = 1;
    screen = create_bitmap(800, 600);
    game.buffer = create_bitmap(800, 600);
    display.backdrop = create_bitmap(800, 600);
    display.canvas = create_bitmap(800, 600);
    if (!screen || !game.buffer || !display.backdrop || !display.canvas) return "out of memory";
    display.loadSprites();
    actorPool.create();
    shotPool.create();
    game.keepsFiles = false;
    return "";
}

HeadlessGame::Replayed HeadlessGame::replay(const Recording& recording) {
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    PlayTape tape(PlayTape::kReplay, "", recording);
    tape.showsPauses = false;
    game.tape = &tape;
    // The waits: every look at the clock finds a tick.
    input::setScript([] { pendingTicks = 1; });
    game.startGame();
    // Passes of a few ticks, as the real loop runs them; the tape ends the
    // game where the recording does, or where it goes apart.
    while (true) {
        pendingTicks = 3;
        if (game.playFrame() != PLAY_CONTINUE) break;
    }
    input::setScript({});
    game.tape = nullptr;

    Replayed r;
    r.outcome = tape.outcome;
    r.apartTick = tape.apartTick;
    r.ticks = tape.ticks;
    r.ending = recording.ending;
    r.score = world.score;
    r.checkpoints = world.checkpointsPassed;
    for (int i = 0; i < 5; i++) r.awards[i] = world.awards[i];
    r.climbed = game.climbedPercent();
    return r;
}
