#pragma once

#include <memory>

#include "app/BoardClient.h"
#include "play/PlayTape.h"

struct BITMAP;
class Game;

// The title screen with its main menu and options over the live ocean, and
// the games it starts. Logic runs once per timer tick, drawing as often as
// the loop gets to it.
class FrontEnd {
public:
    static constexpr int kItems = 5;
    // The options have one more with a world table set: its switch.
    static constexpr int kMostItems = 6;
    static constexpr int kGoOn = 1;  // a step's result while the front end runs

    enum Screen { MAIN_MENU = 1, OPTIONS = 2 };

    explicit FrontEnd(Game& game) : game(game) {}
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Runs until the player quits (0) or the display cannot be set again
    // after a switch between window and full screen (-1).
    int run();

    // The game of the replay tape, from its ready state to its end; 0.
    int replay();

    // The menu's opening: the ocean without the bubble, keys let go.
    void start();
    // One logic step: kGoOn, or the front end's result.
    int step();
    // One picture: the ocean, the logo and the items.
    void draw();
    // The logo at logoPulse percent, stretched once for each size it takes.
    void drawLogo(BITMAP* b);

    int screen = MAIN_MENU;
    int selection = 1;   // 1..items(), never wraps
    int inputDelay = 0;  // keys are taken only at 0
    int pulseCounter = 0;
    int logoPulse = 85;  // the logo's size, 84..89 percent of 5x2
    static constexpr int kSmallestLogo = 84;
    static constexpr int kLogoSizes = 6;
    float highlightPhase = 0.0f;
    bool fadeInPending = true;
    char labels[kMostItems][32] = {};
    // The items of the screen shown; the last is Quit or Back.
    int items() const;

private:
    // The action of ENTER on an item; kGoOn or the front end's result.
    int confirm();
    // LEFT, RIGHT (or ENTER on an option): kGoOn or the front end's result.
    int changeValue();
    void rebuildLabels();
    // A game from the main menu, then back to the menu.
    void playGames();
    // A new game's first picture, faded in over the ready state.
    void openGame();
    // The play loop's passes until the game leaves them; the PlayResult.
    int playPasses();
    void backToMenu();
    // A game about to start is recorded for the world table when a ticket
    // of its board is held, and sent once it has ended.
    void takeTicket();
    void sendEndedGame();
    Game& game;
    std::unique_ptr<PlayTape> boardTape;
    BoardClient::Ticket boardTicket;
    BITMAP* logoAtSize[kLogoSizes] = {};
};
