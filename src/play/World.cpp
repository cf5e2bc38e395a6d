#include "play/World.h"

#include <cmath>

#include <allegro.h>

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/ShotPool.h"
#include "actors/SpawnSchedule.h"
#include "actors/Spawners.h"
#include "app/FocusWatch.h"
#include "app/Game.h"
#include "play/Award.h"
#include "play/GameState.h"
#include "play/PlayResult.h"
#include "play/PlayTape.h"
#include "play/Steering.h"
#include "play/TickInput.h"
#include "sound/SoundBank.h"

World world;

namespace {
// How deep each difficulty starts, how fast it rises and how many
// checkpoint banners lie on the way (one every 9400 pixels).
struct Level {
    float startY;
    float baseSpeed;
    int checkpoints;
};
constexpr Level kLevels[4] = {
    {42100.0f, -0.25f, 4},   // Very Easy
    {84200.0f, 0.0f, 8},     // Easy
    {150000.0f, 0.35f, 15},  // Normal
    {291000.0f, 0.6f, 30},   // Hard!
};

constexpr double kSlowRise = 0.75;  // added to the level's speed while down is held
constexpr float kCameraOffset = 475.0f;  // bubble top below the screen top
constexpr int kPowerLoopStart = 3450;  // the power tune starts 50 ticks in
constexpr int kBigBoyTicks = 10000;
constexpr int kBigBoySize = 85;
constexpr int kAwardBonus = 50000;
constexpr int kOpportunityPowerups = 25;
constexpr int kLevelEndTicks = 600;
constexpr int kLaserCooldown = 38;
constexpr int kBubbleSpriteWidth = 64;
constexpr int kComboSting = 15;
constexpr int kMartialArtsCombo = 30;
}  // namespace

World::World()
    : life(5), graceTicks(800), size(75), blinkPhase(40), pulsePhase(0), touchKillTicks(0),
      combo(0), checkpointsPassed(0), awards{}, perfects(0), powerupsTaken(0), barrelsKilled(0),
      bigTicks(0), graceFromPower(0), beerTicks(0), laserCooldown(0), laserSide(0),
      laserTicks(0), bubbleX(375.0f), bubbleVelX(0.0f), bubbleY(150000.0f), bubbleScreenY(0.0f),
      checkpointDistance(0.0f), spawnDistance(0.0f), deathTicks(0.0f), bubbleVisible(1.0f),
      score(0), hitSinceCheckpoint(0) {}

int World::slowestClimbTicks(int difficulty) {
    // Holding down rises slowest; nothing else holds the bubble back.
    const Level& level = kLevels[difficulty - 1];
    return static_cast<int>(std::ceil(level.startY / (level.baseSpeed + kSlowRise))) + kLevelEndTicks;
}

void World::reset() {
    actorPool.activeCount = game.lowDetail ? 50 : ActorPool::kSlots;

    // A difficulty outside 1..4 (no settings stored yet) keeps the last level.
    if (game.difficulty >= 1 && game.difficulty <= 4) {
        const Level& level = kLevels[game.difficulty - 1];
        bubbleY = level.startY;
        game.baseSpeed = level.baseSpeed;
        game.checkpointsTotal = level.checkpoints;
    }

    game.teensOnScreen = 0;
    game.teenCooldown = 0;
    game.startBlink = 0;
    for (int& award : awards) award = 0;
    game.parallax[0] = 0.0f;
    game.parallax[1] = 0.0f;

    score = -150 * game.difficulty;
    bubbleVisible = 1.0f;
    bubbleX = 375.0f;
    bubbleVelX = 0.0f;
    life = 5;
    graceTicks = kGraceTicks;
    blinkPhase = 40;
    size = 75;
    touchKillTicks = combo = checkpointsPassed = hitSinceCheckpoint = pulsePhase = 0;
    beerTicks = laserTicks = laserCooldown = laserSide = 0;
    perfects = powerupsTaken = barrelsKilled = bigTicks = 0;
    deathTicks = checkpointDistance = spawnDistance = 0.0f;

    game.surfaceTicks = 0;
    game.bonusAmount = 0;
    game.bonusTicks = 0;
    game.startDelay = 0;
    game.madeHighScore = 0;

    game.levelLength = static_cast<int>(bubbleY - kCameraOffset);
    game.cameraY = bubbleY - kCameraOffset;

    soundBank.resetMusicChannel();

    // The level above follows the difficulty chosen before; from here on a
    // Beer Challenge scores (and resets) as Hard!.
    if (game.beerActive) {
        beerTicks = kPowerTicks;
        game.difficulty = 4;
    }

    for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
    // A shot still in flight from the last game would rise on below the new
    // camera and, much later, hit actors of this one.
    for (Shot* shot : shotPool.shot) shot->alive = 0;
    layOpeningScene();

    game.state = STATE_READY;
}

void World::startPowerGrace() {
    graceTicks = kGraceTicks;
    blinkPhase = 40;
    graceFromPower = 1;
}

void World::payCombo() {
    game.bonusTicks = 100;
    game.bonusAmount = combo * game.difficulty * 1000;
    score += game.bonusAmount;
    combo = 0;
}

void World::grantBonus() { addScore(kAwardBonus * game.difficulty); }

void World::addScore(int amount, int showTicks) {
    game.bonusAmount = amount;
    game.bonusTicks = showTicks;
    score += amount;
}

void World::countKill() {
    combo++;
    if (combo == kComboSting) {
        soundBank.play(SOUND_COMBO_15, 0);
    } else if (combo >= kMartialArtsCombo && !awards[AWARD_MARTIAL_ARTS]) {
        awards[AWARD_MARTIAL_ARTS] = 1;
        grantBonus();
        soundBank.play(SOUND_MARTIAL_ARTS, 0);
    } else {
        soundBank.play(SOUND_GOOD, 0);
    }
}

int World::update() {
    if (joystickMissing == 0) poll_joystick();
    TickInput live = TickInput::read();
    // A game in play that lost the keyboard pauses as if ESC had been
    // pressed; in any other state the loss is forgotten, not kept for later.
    if (FocusWatch::takeLoss() && game.state == STATE_PLAYING) live.bits |= TickInput::ESC;
    game.tickInput = game.tape ? game.tape->tickInput(live) : live;
    const TickInput& input = game.tickInput;

    // The bubble breathes in every state: +7 and -7 over 79 ticks.
    const int q = ++pulsePhase;
    if (q < 40 && q % 5 == 0) size++;
    if (q > 40 && q % 5 == 0) size--;
    if (q > 78) pulsePhase = 0;

    if (game.state == STATE_READY) return PLAY_CONTINUE;

    if (laserCooldown) laserCooldown--;

    if (beerTicks) {
        // In a Beer Challenge the buzz never wears off.
        if (!game.beerActive) beerTicks--;
        if (beerTicks) {
            const int f = randomRange(-1500, 1500);
            const int a = randomRange(-90, 90);
            soundBank.setChannel(soundBank.musicChannel, -1, 128 - a, 22050 - f, -1);
        } else {
            soundBank.resetMusicChannel();
        }
    }

    game.debugOverlay = input.has(TickInput::OUTLINE) ? 1 : 0;

    float rise = 0.0f;
    if (deathTicks == 0.0f && game.state < STATE_INTRO) {
        if (input.has(TickInput::FIRE) && laserCooldown == 0 && laserTicks) {
            if (Shot* shot = shotPool.findIdle()) {
                soundBank.play(SOUND_LASER_SHOT, 0);
                shot->alive = 1;
                shot->y = static_cast<int>(bubbleY - 20.0f);
                shot->x = static_cast<int>(laserSide * 50 + bubbleX);
                laserCooldown = kLaserCooldown;
                laserSide = laserSide ? 0 : 1;
            }
        }

        const int steer = readSteering(input);
        if (steer & STEER_UP)
            rise = game.baseSpeed + 1.25;
        else if (steer & STEER_DOWN)
            rise = game.baseSpeed + kSlowRise;
        else
            rise = game.baseSpeed + 1.0;

        // The beer buzz swaps left and right.
        const double push = beerTicks ? -0.02 : 0.02;
        if (steer & STEER_RIGHT) bubbleVelX += push;
        if (steer & STEER_LEFT) bubbleVelX -= push;
        bubbleVelX = bubbleVelX - 0.008 * bubbleVelX;

        // The bubble may stand up to 10 pixels past either edge.
        bubbleX += bubbleVelX;
        if (bubbleX < -10.0f) bubbleX = -10.0f;
        const float limit = static_cast<float>(810.0 - size * 0.01 * kBubbleSpriteWidth);
        if (bubbleX > limit) bubbleX = limit;

        bubbleY -= rise;
        checkpointDistance += rise;
        game.cameraY -= rise;

        if (game.cameraY > 0.0f) {
            for (float& offset : game.parallax) offset += rise;
            if (game.parallax[0] >= 250.0f) game.parallax[0] = 0.0f;
            if (game.parallax[1] >= 375.0f) game.parallax[1] = 0.0f;
            if (game.parallax[2] >= 500.0f) game.parallax[2] = 0.0f;
        }
    }

    if (size >= kBigBoySize && !awards[AWARD_BIG_BOY]) {
        if (++bigTicks == kBigBoyTicks) {
            bigTicks = 0;
            awards[AWARD_BIG_BOY] = 1;
            grantBonus();
            soundBank.play(SOUND_BIG_BOY, 0);
        }
    }

    if (graceTicks && game.state != STATE_INTRO) {
        graceTicks--;
        if (--blinkPhase <= 0) blinkPhase = 40;
        if (graceTicks == 0) {
            graceFromPower = 0;
            blinkPhase = 0;
        }
    }

    if (deathTicks != 0.0f) {
        deathTicks -= 1.0f;
        if (deathTicks == 0.0f) return game.gameOver();
    }

    // With both powers running only the later end pays the combo, for the
    // kills of both.
    if (touchKillTicks) {
        touchKillTicks--;
        if (touchKillTicks == kPowerLoopStart) soundBank.play(SOUND_START_POWER, 1);
        if (touchKillTicks == 0) {
            soundBank.stop(SOUND_START_POWER);
            startPowerGrace();
            if (laserTicks == 0) payCombo();
        }
    }
    if (laserTicks) {
        laserTicks--;
        if (laserTicks == kPowerLoopStart) soundBank.play(SOUND_START_POWER, 0);
        if (laserTicks == 0 && touchKillTicks == 0) {
            startPowerGrace();
            payCombo();
            soundBank.stop(SOUND_START_POWER);
        }
    }

    if (powerupsTaken == kOpportunityPowerups && !awards[AWARD_OPPORTUNITY]) {
        soundBank.play(SOUND_OPPORTUNITY, 0);
        awards[AWARD_OPPORTUNITY] = 1;
    }

    if (bubbleY < 0.0f) {
        soundBank.stop(SOUND_START_POWER);
        if (++game.surfaceTicks == kLevelEndTicks) return game.levelEnd();
    }

    spawnSchedule(rise);
    return PLAY_CONTINUE;
}
