#pragma once

#include <random>

// A player for recorded games: it waits a while in the ready state, starts
// with ENTER, then steers around what would hurt it towards the powerups
// worth having, fires while the laser lasts and may pause once. It sees the
// world as the screen shows it and holds its keys for a human-like while
// between choices; its own generator makes it differ from game to game
// without touching the game's. It presses keys through key[], as a player
// does, so the recorder takes its input as it takes anyone's.
class Bot {
public:
    // A bot that quits gives up (pause, then ESC) after `quitAfter` ticks
    // of play, unless the game ended before; 0 plays to the end.
    Bot(unsigned seed, bool pauses, int quitAfter = 0);

    // Sets key[] for the next pass of the play loop.
    void press();
    // Inside the pause screen: lets ENTER go, then resumes after a while,
    // or lets ESC go and quits.
    void answerPause();

    bool pausing() const { return pausePolls >= 0; }

private:
    // How bad it would be for the bubble to head for column x.
    double danger(int x) const;
    void choose();

    std::mt19937 choices;
    int readyWait;       // ticks in the ready state before ENTER
    int pauseAt;         // play ticks before the one pause, or -1
    int quitAt;          // play ticks before quitting, or 0
    bool quitting = false;
    int pauseLength = 0; // polls of the pause screen before ENTER again
    int pausePolls = -1; // polls into the pause, -1 outside it
    int held = 0;        // ticks the current keys are held yet
    int playTicks = 0;
    int readyTicks = 0;
    bool up = false, down = false, left = false, right = false;
};
