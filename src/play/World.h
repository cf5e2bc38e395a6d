#pragma once

struct BITMAP;

// The bubble and the running state of one game. The camera, level length and
// the other play fields that the screens share live on the Game.
class World {
public:
    // How long the bubble is shielded after a hit or a power, and how long a
    // power (touch-kill, laser, beer) lasts, in ticks.
    static constexpr int kGraceTicks = 800;
    static constexpr int kPowerTicks = 3500;

    World();

    // The most ticks a game at this difficulty (1 to 4) can take from the
    // start of the climb to its end at the surface: the whole level at the
    // slowest rise, then the wait at the surface.
    static int slowestClimbTicks(int difficulty);

    int life;
    int graceTicks;  // invulnerable (and blinking) while it runs
    int size;  // percent of the bubble sprite
    int blinkPhase;  // 40..1 while graceTicks runs
    int pulsePhase;  // 0..78
    int touchKillTicks;
    int combo;
    int checkpointsPassed;
    int awards[5];  // KING, CAPTAIN PLANET, BIG BOY, MARTIAL ARTS, OPPORTUNITY
    int perfects;
    int powerupsTaken;
    int barrelsKilled;
    int bigTicks;  // ticks at size 85 or more
    int graceFromPower;  // the running grace began at the end of a power
    int beerTicks;  // left and right swapped, music wobbling, picture shaking
    int laserCooldown;
    int laserSide;  // 0 left edge, 1 fifty pixels right of it
    int laserTicks;
    float bubbleX;  // left edge
    float bubbleVelX;
    float bubbleY;  // top edge, world y
    float bubbleScreenY;
    float checkpointDistance;  // risen since the last banner
    float spawnDistance;  // checkpointDistance at the last spawn roll
    float deathTicks;  // counts down from 500 once life is gone
    float bubbleVisible;
    int score;
    int hitSinceCheckpoint;

    // Sets up a new game from the Game's difficulty, detail and Beer Challenge
    // settings and leaves it in the ready state.
    void reset();
    // One logic tick; a PlayResult (non-zero when the game has ended).
    int update();
    // An award's bonus: 50000 points times the difficulty, shown on the display.
    void grantBonus();
    // Adds to the score and shows the change on the display for a while.
    void addScore(int amount, int showTicks = 100);
    // A kill while a power runs: it raises the combo, whose 15th kill sounds
    // a sting and whose 30th earns MARTIAL ARTS.
    void countKill();
    // Draws the bubble (and the touch-kill halo behind it) unless it is
    // hidden, dead, blinking or off the screen.
    void drawBubble(BITMAP* dest);

private:
    // Ends a power: the bubble gets a grace period.
    void startPowerGrace();
    // Pays the kill combo: 1000 points a kill, times the difficulty.
    void payCombo();
};

extern World world;
