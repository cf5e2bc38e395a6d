/*
 * Checks what newGame and world.reset leave behind: each difficulty's start height, camera, level
 * length, speed, checkpoint count and negative starting score, which fields of a finished game are
 * cleared and which survive, how low detail limits the actor pool to fifty slots, and how the Beer
 * Challenge and difficulty 0 choose level and score. Each test sets state first and then calls
 * newGame, so what it checks is what the reset overwrote or kept.
 */
#include "play/PlayFixture.h"

using WorldResetTest = PlayFixture;

TEST_F(WorldResetTest, EveryDifficultySetsItsLevel) {
    struct Expected {
        int difficulty;
        float startY;
        float baseSpeed;
        int checkpoints;
    };
    // The camera starts 475 above the bubble and the level length equals that camera height, so on
    // difficulty 3 the length is 150000 - 475 = 149525.
    const Expected levels[] = {
        {1, 42100.0f, -0.25f, 4},
        {2, 84200.0f, 0.0f, 8},
        {3, 150000.0f, 0.35f, 15},
        {4, 291000.0f, 0.6f, 30},
    };
    for (const Expected& e : levels) {
        SCOPED_TRACE(e.difficulty);
        newGame(e.difficulty);
        EXPECT_EQ(world.bubbleY, e.startY);
        EXPECT_EQ(game.cameraY, e.startY - 475.0f);
        EXPECT_EQ(game.levelLength, static_cast<int>(e.startY) - 475);
        EXPECT_EQ(game.baseSpeed, e.baseSpeed);
        EXPECT_EQ(game.checkpointsTotal, e.checkpoints);
        // The score starts at -150 per difficulty step: difficulty 4 begins at -600.
        EXPECT_EQ(world.score, -150 * e.difficulty);
        EXPECT_EQ(world.life, 5);
        EXPECT_EQ(world.size, 75);
        EXPECT_EQ(world.graceTicks, 800);
        EXPECT_EQ(world.beerTicks, 0);
        EXPECT_EQ(game.state, STATE_READY);
        EXPECT_EQ(actorPool.activeCount, 150);
    }
}

TEST_F(WorldResetTest, ClearsTheLastGameButKeepsGraceFromPower) {
    startPlaying(3);
    world.life = 1;
    world.combo = 12;
    world.awards[2] = 1;
    world.bigTicks = 500;
    world.deathTicks = 30.0f;
    world.checkpointDistance = 5000.0f;
    world.bubbleX = 12.0f;
    world.bubbleVelX = 1.5f;
    world.graceFromPower = 1;
    // Layers 0 and 1 are cleared by the reset, but layer 2 keeps its 100, as the checks below
    // show.
    game.parallax[0] = game.parallax[1] = game.parallax[2] = 100.0f;
    game.surfaceTicks = 10;
    game.startDelay = 30;
    game.teensOnScreen = 2;
    game.teenCooldown = 9;
    // Slot 100 lies inside the 150-slot share of a full-detail game, so the new game must clear
    // it.
    placeActor(100, SPR_FISH3, 10, 10, 70, 62);
    shotPool[3].alive = 1;

    newGame(3);
    EXPECT_EQ(shotPool[3].alive, 0);  // no shot of the last game flies on
    EXPECT_EQ(world.life, 5);
    EXPECT_EQ(world.combo, 0);
    EXPECT_EQ(world.awards[2], 0);
    EXPECT_EQ(world.bigTicks, 0);
    EXPECT_EQ(world.deathTicks, 0.0f);
    EXPECT_EQ(world.checkpointDistance, 0.0f);
    EXPECT_EQ(world.bubbleX, 375.0f);
    EXPECT_EQ(world.bubbleVelX, 0.0f);
    EXPECT_EQ(world.graceFromPower, 1);
    EXPECT_EQ(game.parallax[0], 0.0f);
    EXPECT_EQ(game.parallax[1], 0.0f);
    EXPECT_EQ(game.parallax[2], 100.0f);
    EXPECT_EQ(game.surfaceTicks, 0);
    EXPECT_EQ(game.startDelay, 0);
    EXPECT_EQ(game.teensOnScreen, 4);  // the opening teens
    EXPECT_EQ(game.teenCooldown, 0);
    EXPECT_EQ(actorPool[100].alive, 0);
    EXPECT_EQ(actorPool[100].x, 10);  // a reset record keeps its place
}

TEST_F(WorldResetTest, LowDetailUsesFiftySlotsAndLeavesTheRest) {
    // Slot 49 is the last of low detail's fifty slots and is filled with a strand by the new game;
    // slot 120 lies beyond them and keeps its fish.
    placeActor(49, SPR_FISH1, 0, 0, 10, 10);
    placeActor(120, SPR_FISH1, 0, 0, 10, 10);
    newGame(2, 1);
    EXPECT_EQ(actorPool.activeCount, 50);
    EXPECT_TRUE(actorPool[49].is(SPR_STRAND));
    EXPECT_EQ(actorPool[120].alive, 1);
}

TEST_F(WorldResetTest, BeerChallengeKeepsTheChosenLevelAndScoresAsHard) {
    // The first game starts from difficulty 2's height and score, but game.difficulty is already
    // 4, so the reset that follows uses difficulty 4's height of 291000 and score of -600.
    newGame(2, 0, 1);
    EXPECT_EQ(world.bubbleY, 84200.0f);
    EXPECT_EQ(game.levelLength, 84200 - 475);
    EXPECT_EQ(world.score, -300);
    EXPECT_EQ(world.beerTicks, 3500);
    EXPECT_EQ(game.difficulty, 4);
    // The next game of the challenge is a Hard! one.
    world.reset();
    EXPECT_EQ(world.bubbleY, 291000.0f);
    EXPECT_EQ(world.score, -600);
}

TEST_F(WorldResetTest, NoDifficultyKeepsTheLastLevelAndScoresNothing) {
    newGame(1);
    // Difficulty 0 changes neither the level nor the checkpoint count left by difficulty 1, and
    // its score is -150 * 0 = 0.
    newGame(0);
    EXPECT_EQ(world.bubbleY, 42100.0f);
    EXPECT_EQ(game.checkpointsTotal, 4);
    EXPECT_EQ(world.score, 0);
    EXPECT_EQ(game.state, STATE_READY);
}
