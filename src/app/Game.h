#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/HighScoreTable.h"
#include "play/TickInput.h"

class FrameTimer;
class PlayTape;

// The application object: owns the back buffer, the settings, the play
// fields shared by the play loop and the screens, the high-score table and
// the Beer Challenge record.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    BITMAP* buffer = nullptr;
    float cameraY = 0;
    float baseSpeed = 0;
    float parallax[3] = {};
    int debugOverlay = 0;
    int state = 0;  // a GameState value
    int startBlink = 0;
    int difficulty = 0;  // 1 Very Easy .. 4 Hard!
    int lowDetail = 0;
    int levelLength = 0;
    int surfaceTicks = 0;
    int teensOnScreen = 0;
    int teenCooldown = 0;
    int bonusAmount = 0;
    int bonusTicks = 0;
    int checkpointsTotal = 0;
    int startDelay = 0;
    int madeHighScore = 0;
    int ticksThisFrame = 0;
    // The picture of play being drawn: the ticks run since the last one,
    // which the frame-rate display shows, and the game's own frames they
    // make (FramePacer::gameFrames), by which the score change counts down.
    int frameTicks = 0;
    int frameSteps = 1;
    // The input of the tick being run, taken as the world update starts.
    TickInput tickInput;
    HighScoreTable highScores;
    int beerRecordScore = 1000;
    int beerActive = 0;
    int beerSelected = 0;
    char beerRecordName[20] = "Quorran the Great";

    FrameTimer* frameTimer = nullptr;
    // The game being recorded or replayed (--record, --replay), if any.
    PlayTape* tape = nullptr;
    // A run that records or replays keeps no scores and no settings: it
    // never writes the high-score file or the config file and offers no
    // name entry.
    bool keepsFiles = true;
    // This start's display mode from the command line (-1: as saved); it is
    // saved like the options' choice.
    int startWindowed = -1;
    // This start's window scale from the command line (0: as saved); it is
    // saved like the options' choice.
    int startScale = 0;
    // This start's world table from the command line (empty: wobbin.cfg's).
    std::string startBoard;
    // The name the last name entry took.
    std::string typedName;

    // Start-up, the front end, then nothing: returns when the player quits.
    void run();
    // The start-up sequence: 0 on success, -1 no graphics mode, -3 no buffer,
    // -4 the data file is missing, damaged or does not match.
    int init();
    // Ends the process with exit code 1 after the error message; 0 is ignored.
    void fail(int code);
    // The menus and games; 0 when the player quits, -1 after a failed mode switch.
    int runFrontEnd();
    // The recorded game of the tape, in place of the menus; 0.
    int runReplay();
    // The orderly shutdown after run() returns.
    void shutdown();

    // The high-score file (where GameFiles says): the table, the Beer
    // Challenge record and the settings. A failed save says so on stderr.
    void loadHighScores();
    int saveHighScores();
    // The file's bytes over what the game holds: only the first 439 count,
    // and a shorter file leaves the fields it does not reach as they are.
    void readHighScores(const unsigned char* bytes, std::size_t size);
    // Replaces out-of-range settings read from the file.
    void settleSettings();
    // The window's scale the player chose, lowered (with a word on stderr)
    // to the largest that fits the desktop, and remembered in the config file.
    void chooseWindowScale(int scale);
    // Full screen (scale 0) or a window at a scale, kept as the options'
    // choice is; false when no mode could be set, after the messages (the
    // screen is then in text mode).
    bool switchScreen(int scale);
    // Alt+Enter: full screen from a window, the window at its scale from
    // full screen, showing the last picture again. A failed switch ends the
    // program as a failed switch in the options does.
    void toggleFullScreen();

    // --- Play loop and presentation -------------------------------------
    // A new game of the chosen kind: the generator seeded afresh (or from
    // the replay), empty actor records, the world reset for the intro.
    void startGame();
    // Where a new game's fresh seed comes from; tools that must play the
    // same games on every run put a stand-in here.
    static std::uint32_t (*freshSeed)();
    // The recorded game ended (a Recording::Ending): a recording is written
    // and recording stops. True when it was a replay, which ends here.
    bool endTape(int ending);
    // One pass of the play loop: runs the pending ticks; a PlayResult.
    int playFrame();
    // Keeps the bubble 475 pixels below the top of the screen.
    void followCamera();
    // Copies the back buffer to the screen (shaken during the beer buzz).
    void present();
    // One logic tick of a pass; a PlayResult, non-zero ends the pass.
    int runTick();
    // Moves the laser shots up and resolves their hits.
    void stepShots();
    // The pause screen over the frozen frame: 1 when the player quits from it.
    int pauseScreen();
    // The two ends of a game, reached from the world update; PlayResults.
    int gameOver();
    int levelEnd();
    // How much of the level was climbed, in percent, as the end screens and
    // the board show it: it follows the camera, not the banners.
    int climbedPercent() const;
    // One picture of the running game into the back buffer. With the display
    // (score, life, progress) it is presented; the menu background (the
    // attract state) is only drawn.
    void drawFrame();
    // --- end of play loop and presentation ------------------------------

    // --- End screens -----------------------------------------------------
    // Offers the score just played a place in the table (or, in a Beer
    // Challenge, the record), takes the name, stores and saves it and sets
    // madeHighScore. A score that does not qualify changes nothing.
    void enterHighScore();
    // The win screen with the score and awards, then the name entry and, on
    // Normal or Hard!, the Beer Challenge unlock.
    void showVictory();
    // The page of rules with the powerup legend, until a fresh ENTER press.
    void showInstructions();
    // The high-score table over the darkened ocean, until ENTER or ESC.
    void showHighScores();
    // The table and, once unlocked, the Beer Challenge record, as that
    // screen draws them into the back buffer.
    void drawHighScoreTable();
    // Tells the player the Beer Challenge is unlocked, waits for ENTER and
    // saves the unlock at once.
    void unlockBeerChallenge();
    // --- end of end screens ----------------------------------------------
};

extern Game game;

// Flags owned by the shell.
extern int beerUnlocked;     // the Beer Challenge is unlocked
extern int joystickMissing;  // 0 when a joystick driver is usable
