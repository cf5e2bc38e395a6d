#include "BotGame.h"

#include <allegro.h>

#include "Bot.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/Input.h"
#include "play/PlayResult.h"
#include "play/PlayTape.h"

Recording BotGame::play() const {
    Bot bot(botSeed, pauses, quitAfter);
    PlayTape tape(PlayTape::kRecord, "");
    tape.seed = gameSeed;
    game.tape = &tape;
    game.difficulty = difficulty;
    game.beerActive = beer;
    int endPolls = 0;
    // The waits: the pause screen answered by the bot, the end screens by
    // ENTER now and then; the timer ticks at every poll.
    input::setScript([&] {
        pendingTicks = 1;
        if (tape.over())
            key[KEY_ENTER] = ++endPolls / 20 % 2;
        else if (bot.pausing())
            bot.answerPause();
    });
    game.startGame();
    int result = PLAY_CONTINUE;
    while (result == PLAY_CONTINUE) {
        bot.press();
        pendingTicks = 1;
        result = game.playFrame();
    }
    input::setScript({});
    game.tape = nullptr;
    return tape.recording;
}
