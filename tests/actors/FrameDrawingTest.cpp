/*
 * Checks what the game's drawFrame puts on its back buffer, using the real pictures and fonts from
 * the generated data file. The fixture loads that file once per suite, starts a game, empties the
 * actor pool and parks the camera in open water. Most tests draw a baseline frame and copy it with
 * snapshot(), then draw the expected extra onto the copy with Allegro text or strip-frame calls,
 * change one piece of game or world state, draw again and compare whole buffers. Copies are owned
 * by the fixture and freed in TearDown. A standalone test checks drawStripFrame against Allegro's
 * masked_blit.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "actors/PowerupType.h"
#include "actors/StripFrame.h"
#include "app/Colors.h"
#include "play/PlayFixture.h"

// Drawing with the generated data file's real pictures and fonts.
class FrameDrawingTest : public PlayFixture {
protected:
    // The data file is loaded once for all tests because they all read the same pictures and
    // fonts; SetUp asserts that the load worked.
    static void SetUpTestSuite() { data = load_datafile(WOBBIN_DATA_FILE); }
    static void TearDownTestSuite() {
        // The load can fail and leave a null pointer, so only a loaded file is unloaded.
        if (data) unload_datafile(data);
        data = nullptr;
    }

    void SetUp() override {
        PlayFixture::SetUp();
        // Stops the test here when loading failed, before anything draws from a null data file.
        ASSERT_NE(data, nullptr) << "cannot load " << WOBBIN_DATA_FILE;
        gameData = data;
        display.loadSprites();
        startPlaying(3);
        // An empty stretch of open water half way up the level.
        for (int k = 0; k < actorPool.activeCount; k++) actorPool[k].reset();
        game.cameraY = 80000.0f;
        // Keeping the bubble 475 below the camera puts it at screen row 475, which the expected
        // drawings below use.
        world.bubbleY = game.cameraY + 475;
        // With no grace ticks, neither the bubble nor the life count blinks.
        world.graceTicks = 0;
    }

    // Copies of the back buffer to compare.
    BITMAP* snapshot() {
        // Copies the whole 800 by 600 buffer; tests then draw what a change should add onto this
        // copy.
        BITMAP* copy = create_bitmap(800, 600);
        blit(game.buffer, copy, 0, 0, 0, 0, 800, 600);
        // Kept so TearDown frees it; callers must not destroy the copy themselves.
        snapshots.push_back(copy);
        return copy;
    }
    void TearDown() override {
        // Frees every snapshot taken during the test before the base fixture tears down.
        for (BITMAP* b : snapshots) destroy_bitmap(b);
        PlayFixture::TearDown();
    }

    // Compares raw rows through the line pointers, 800 pixels of 2 bytes each, so it relies on
    // 16-bit buffers 800 wide.
    static bool same(BITMAP* a, BITMAP* b) {
        for (int y = 0; y < 600; y++)
            if (std::memcmp(a->line[y], b->line[y], 800 * 2) != 0) return false;
        return true;
    }
    // Counts differing pixels, for tests that need a size rather than a yes or no.
    static int differing(BITMAP* a, BITMAP* b) {
        int n = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++) n += pixel(a, x, y) != pixel(b, x, y);
        return n;
    }

    // Whether the back buffer shows a text over its black shadow: every pixel
    // of the two, drawn alone, is there.
    static bool showsShadowed(FONT* f, const char* text, int sx, int sy, int x, int y, int colour,
                              bool centred) {
        constexpr int kNothing = 0x0821;  // a colour no display text has
        BITMAP* alone = create_bitmap(800, 600);
        // Every pixel still holding kNothing after the two draws is one the text does not touch.
        clear_to_color(alone, kNothing);
        if (centred) {
            // The shadow goes down first so the coloured text covers it where they overlap, the
            // same order the expected drawings use; the -1 background leaves unlettered pixels
            // untouched.
            textout_centre_ex(alone, f, text, sx, sy, 0, -1);
            textout_centre_ex(alone, f, text, x, y, colour, -1);
        } else {
            textout_ex(alone, f, text, sx, sy, 0, -1);
            textout_ex(alone, f, text, x, y, colour, -1);
        }
        int inked = 0, differing = 0;
        for (int py = 0; py < 600; py++)
            for (int px = 0; px < 800; px++) {
                const int want = pixel(alone, px, py);
                // Only pixels the text or shadow inks are compared, so the rest of the frame may
                // be anything.
                if (want == kNothing) continue;
                inked += want == colour;
                differing += pixel(game.buffer, px, py) != want;
            }
        destroy_bitmap(alone);
        // Requiring more than 10 pixels of the text colour keeps a text drawn off the bitmap, or
        // an empty one, from passing with nothing checked.
        return inked > 10 && differing == 0;
    }

    // Shared by every test of the suite; defined just below the class.
    static DATAFILE* data;
    std::vector<BITMAP*> snapshots;
};
DATAFILE* FrameDrawingTest::data = nullptr;

TEST_F(FrameDrawingTest, WaterBrightensTowardsTheSurface) {
    struct Case {
        float cameraY;
        int blue;
    };
    // Blue stays 255 up to camera 58212 and drops to 235 one unit further; by 131713 it is at 110
    // and still 110 at 400000, so it has a floor.
    for (const Case c : {Case{58212, 255}, Case{58213, 235}, Case{131713, 110}, Case{400000, 110}}) {
        SCOPED_TRACE(c.cameraY);
        game.cameraY = c.cameraY;
        world.bubbleY = c.cameraY + 475;
        game.state = STATE_ATTRACT;
        game.drawFrame();
        // The other two channels follow the blue: at 255 they are 255 / 5 + 10 = 61.
        const int t = c.blue / 5 + 10;
        EXPECT_EQ(pixel(game.buffer, 400, 100), makecol(t, t, c.blue));
    }
}

TEST_F(FrameDrawingTest, TheMenuBackgroundHasNoDisplayAndIsNotPresented) {
    const auto inkInScoreCorner = [] {
        int n = 0;
        // The water colour above the corner serves as the reference; any other pixel in the corner
        // box counts as ink.
        const int water = pixel(game.buffer, 40, 520);
        for (int y = 565; y < 590; y++)
            for (int x = 5; x < 70; x++) n += pixel(game.buffer, x, y) != water;
        return n;
    };
    // Filling the screen first shows whether a frame was copied to it: an unpresented frame leaves
    // the fill value.
    clear_to_color(screen, 0x1234);
    game.state = STATE_ATTRACT;
    game.drawFrame();
    EXPECT_EQ(inkInScoreCorner(), 0);
    EXPECT_EQ(pixel(screen, 400, 300), 0x1234);

    game.state = STATE_PLAYING;
    game.drawFrame();
    // In play the score text inks the corner and the frame reaches the screen.
    EXPECT_GT(inkInScoreCorner(), 50);
    EXPECT_EQ(pixel(screen, 400, 300), pixel(game.buffer, 400, 300));
}

TEST_F(FrameDrawingTest, ScoreChangesShowWithTheirSign) {
    FONT* f4 = gameFont(entry::kFontText);
    struct Case {
        int amount;
        const char* text;
        int colour;
    };
    // Zero shows as "-0" in red, so only amounts above zero get the plus sign and the highlight
    // colour.
    for (const Case c : {Case{-100, "-100", colorRed}, Case{0, "-0", colorRed},
                         Case{2000, "+2000", colorHighlight}}) {
        SCOPED_TRACE(c.text);
        game.bonusAmount = c.amount;
        // With no ticks left the first frame shows no change, giving the baseline.
        game.bonusTicks = 0;
        game.drawFrame();
        BITMAP* expected = snapshot();
        // Shadow 4 right and 3 down from the text.
        textout_centre_ex(expected, f4, c.text, 104, 533, 0, -1);
        textout_centre_ex(expected, f4, c.text, 100, 530, c.colour, -1);
        game.bonusTicks = 2;
        game.drawFrame();
        EXPECT_TRUE(same(game.buffer, expected));
        // Each frame that shows the change uses up one tick.
        EXPECT_EQ(game.bonusTicks, 1);
    }
    // A running combo, even of one kill, holds the change back.
    for (const int combo : {1, 3}) {
        world.combo = combo;
        game.drawFrame();
        // With a combo running the tick count stays at 1, so nothing is used up.
        EXPECT_EQ(game.bonusTicks, 1);
    }
}

TEST_F(FrameDrawingTest, TouchKillHaloShrinksAsThePowerRunsOut) {
    game.state = STATE_ATTRACT;
    world.size = 75;
    BITMAP* halo = display.spriteHandle[SPR_POWERUP];
    BITMAP* bubble = display.spriteHandle[SPR_BUBBLE];
    struct Case {
        int ticks;
        int percent;
    };
    // At 3500 ticks the halo is drawn at 457 percent, at 8 ticks at 21 percent.
    for (const Case c : {Case{3500, 457}, Case{8, 21}}) {
        SCOPED_TRACE(c.ticks);
        world.touchKillTicks = 0;
        game.drawFrame();
        BITMAP* expected = snapshot();
        // Centres the halo on the bubble: half the bubble's 64 pixels at 75 percent is 24, half
        // the halo's 32 at p percent is 0.16 p; for 21 percent the shift is 24 - 3.36 = 20.64,
        // truncated with the bubble's x.
        const double shift = 75 * 0.01 * 32 - c.percent * 0.01 * 16;
        // Strip frames are numbered from 1, so POWERUP_BLUE + 1 is the cell at index POWERUP_BLUE;
        // the halo goes under the bubble.
        drawStripFrameScaled(expected, halo, POWERUP_BLUE + 1, static_cast<int>(world.bubbleX + shift),
                             static_cast<int>(475 + shift), 32, 32, c.percent);
        drawStripFrameScaled(expected, bubble, 1, static_cast<int>(world.bubbleX), 475, 64, 64, 75);
        world.touchKillTicks = c.ticks;
        game.drawFrame();
        EXPECT_TRUE(same(game.buffer, expected));
    }
    // The big halo reaches well beyond the bubble.
    world.touchKillTicks = 0;
    game.drawFrame();
    BITMAP* plain = snapshot();
    world.touchKillTicks = 3500;
    game.drawFrame();
    // More than 5000 changed pixels shows the 457 percent halo spreads far past the 48-pixel
    // bubble.
    EXPECT_GT(differing(game.buffer, plain), 5000);
}

TEST_F(FrameDrawingTest, FacingRightUsesTheMirroredFramesOnlyWhereThereAreSome) {
    game.state = STATE_ATTRACT;
    // Places the actors 200 rows below the top of the screen, inside the drawn area.
    const int top = static_cast<int>(game.cameraY) + 200;
    for (Sprite kind : {SPR_BARREL, SPR_FISH1}) {
        SCOPED_TRACE(kind);
        Actor& a = placeActor(20, kind, 300, top, kind == SPR_BARREL ? 57 : 66, kind == SPR_BARREL ? 69 : 64);
        a.dir = 0;
        game.drawFrame();
        BITMAP* left = snapshot();
        a.dir = 1;
        game.drawFrame();
        // A barrel has one facing: facing right it looks the same.
        EXPECT_EQ(same(game.buffer, left), kind == SPR_BARREL);
    }
}

TEST_F(FrameDrawingTest, LifeCountIsRedBelowTwoAndBlinksDuringGrace) {
    enum Shown { HIDDEN, YELLOW, RED };
    struct Case {
        int life;
        int grace;
        int blinkPhase;
        Shown shown;
    };
    const Case cases[] = {
        {5, 0, 16, YELLOW},   {2, 0, 40, YELLOW},   {1, 0, 40, RED},      {0, 0, 40, RED},
        {5, 100, 15, YELLOW}, {5, 100, 16, HIDDEN}, {5, 100, 29, HIDDEN}, {5, 100, 30, YELLOW},
        {1, 100, 45, RED},    {5, 100, 46, HIDDEN},
    };
    // Counts pixels of one colour in the box at the lower right that holds the life count; over 20
    // means it is drawn in that colour.
    const auto count = [](int colour) {
        int n = 0;
        for (int y = 520; y < 600; y++)
            for (int x = 705; x < 800; x++) n += pixel(game.buffer, x, y) == colour;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << " grace " << c.grace << " blink "
                                        << c.blinkPhase);
        world.life = c.life;
        world.graceTicks = c.grace;
        world.blinkPhase = c.blinkPhase;
        game.drawFrame();
        // The cases sample phase 15 shown, 16 and 29 hidden, 30 shown, 45 shown, 46 hidden during
        // grace, and the same phases shown without grace: a red count below two lives blinks the
        // same way.
        EXPECT_EQ(count(colorHighlight) > 20, c.shown == YELLOW);
        EXPECT_EQ(count(colorRed) > 20, c.shown == RED);
    }
}

TEST_F(FrameDrawingTest, ProgressMarkerFollowsTheCamera) {
    struct Case {
        int levelLength;
        float cameraY;
        int x;
    };
    const Case cases[] = {
        {149525, 149525.0f, 299}, {149525, 74700.0f, 400}, {149525, 74701.0f, 399},
        {149525, 0.0f, 500},      {41625, 41625.0f, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cameraY << " of " << c.levelLength);
        game.levelLength = c.levelLength;
        game.cameraY = c.cameraY;
        world.bubbleY = c.cameraY + 475;
        game.drawFrame();
        // Below the bar the marker is two white columns edged in black.
        for (const int y : {593, 594}) {
            EXPECT_EQ(pixel(game.buffer, c.x, y), colorWhite);
            EXPECT_EQ(pixel(game.buffer, c.x + 1, y), colorWhite);
            EXPECT_EQ(pixel(game.buffer, c.x - 1, y), 0);
            EXPECT_EQ(pixel(game.buffer, c.x + 2, y), 0);
        }
    }
}

TEST_F(FrameDrawingTest, EachAwardHasItsPlace) {
    struct Place {
        int x, y;
    };
    const Place places[] = {{10, 500}, {45, 500}, {10, 535}, {45, 535}, {28, 465}};
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        // All awards are cleared each round so the expected frame differs only by award k.
        for (int& award : world.awards) award = 0;
        game.drawFrame();
        BITMAP* expected = snapshot();
        // Award k takes cell k + 1 of the awards strip at its own place.
        drawStripFrame(expected, display.spriteHandle[SPR_AWARDS], k + 1, places[k].x, places[k].y, 32, 32);
        world.awards[k] = 1;
        game.drawFrame();
        EXPECT_TRUE(same(game.buffer, expected));
    }
}

TEST_F(FrameDrawingTest, TheBubbleIsHiddenWhileDyingBlinkingOrAboveTheScreen) {
    struct Case {
        int grace;
        int blinkPhase;
        float deathTicks;
        float visible;
        float above;  // how far the bubble's top is above the screen's
        bool drawn;
    };
    // Blink phase 21 during grace shows the bubble and 20 hides it; any death ticks or zero
    // visibility hide it; a top right at the screen's top is drawn, one unit above is not.
    const Case cases[] = {
        {0, 0, 0.0f, 1.0f, -475.0f, true},     {100, 21, 0.0f, 1.0f, -475.0f, true},
        {100, 20, 0.0f, 1.0f, -475.0f, false}, {0, 0, 10.0f, 1.0f, -475.0f, false},
        {0, 0, 0.0f, 0.0f, -475.0f, false},    {0, 0, 0.0f, 1.0f, 0.0f, true},
        {0, 0, 0.0f, 1.0f, 1.0f, false},
    };
    game.state = STATE_ATTRACT;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grace " << c.grace << " blink " << c.blinkPhase << " dying "
                                        << c.deathTicks << " visible " << c.visible << " above " << c.above);
        world.bubbleY = game.cameraY - c.above;
        // The baseline frame has no bubble, so any difference is the bubble itself.
        world.bubbleVisible = 0.0f;
        game.drawFrame();
        BITMAP* without = snapshot();
        world.graceTicks = c.grace;
        world.blinkPhase = c.blinkPhase;
        world.deathTicks = c.deathTicks;
        world.bubbleVisible = c.visible;
        game.drawFrame();
        EXPECT_EQ(!same(game.buffer, without), c.drawn);
        // Grace and death are cleared so the next case's baseline frame is drawn without them.
        world.graceTicks = 0;
        world.deathTicks = 0.0f;
    }
}

TEST_F(FrameDrawingTest, StartPromptPulsesAndHidesAQuarterOfEveryHundredTicks) {
    constexpr int kHidden = -1;
    struct Case {
        int blink;
        int inset;  // how far the prompt is drawn in from its full size
    };
    // Ticks 0 to 74 show the prompt, growing inward as they pass; 75 to 99 hide it; 100 starts
    // again.
    const Case cases[] = {{0, 0}, {60, 2}, {74, 6}, {75, kHidden}, {99, kHidden}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blink);
        game.startBlink = c.blink;
        game.state = STATE_PLAYING;
        game.drawFrame();
        BITMAP* expected = snapshot();
        // The ready screen is the playing frame with the prompt on top; the prompt's right and
        // bottom edges stay at 545 and 329 while its top-left corner moves in by the inset.
        if (c.inset != kHidden)
            stretch_sprite(expected, display.spriteHandle[SPR_PROMPT], 245 + c.inset, 270 + c.inset,
                           300 - c.inset, 59 - c.inset);
        game.state = STATE_READY;
        game.drawFrame();
        EXPECT_TRUE(same(game.buffer, expected));
    }
}

TEST_F(FrameDrawingTest, PowerHintPrefersTheLaser) {
    struct Case {
        int laser, touchKill;
        const char* hint;
    };
    const Case cases[] = {{1000, 0, "hit spacebar!"}, {0, 1000, "get them fishies!"},
                          {1000, 1000, "hit spacebar!"}};
    world.bubbleVisible = 0.0f;  // no bubble or halo over the hint
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        world.laserTicks = world.touchKillTicks = 0;
        game.drawFrame();
        BITMAP* expected = snapshot();
        // Shadow 3 right and 3 down from the hint in the highlight colour.
        textout_centre_ex(expected, gameFont(entry::kFontText), c.hint, 403, 533, 0, -1);
        textout_centre_ex(expected, gameFont(entry::kFontText), c.hint, 400, 530, colorHighlight, -1);
        world.laserTicks = c.laser;
        // With both powers running the laser's hint wins.
        world.touchKillTicks = c.touchKill;
        game.drawFrame();
        EXPECT_TRUE(same(game.buffer, expected));
    }
}

TEST_F(FrameDrawingTest, OnlyLiveVisibleActorsAreDrawn) {
    struct Case {
        int alive, visible;
        bool drawn;
    };
    game.state = STATE_ATTRACT;
    for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "alive " << c.alive << " visible " << c.visible);
        // Cleared before each baseline so the previous case's actor is not in it.
        actorPool[20].reset();
        game.drawFrame();
        BITMAP* empty = snapshot();
        Actor& a = placeActor(20, SPR_BARREL, 300, static_cast<int>(game.cameraY) + 200, 57, 69);
        a.alive = c.alive;
        a.visible = c.visible;
        game.drawFrame();
        EXPECT_EQ(!same(game.buffer, empty), c.drawn);
    }
}

TEST_F(FrameDrawingTest, HeadsUpTextsOverTheirShadows) {
    struct Case {
        int font;
        const char* text;
        int sx, sy, x, y;
        int colour;
        bool centred;
    };
    // The texts follow the state set below: score 1234, three lives, a combo of 12 and 2
    // checkpoints passed.
    const Case cases[] = {
        {entry::kFontText, "score: 1234", 10, 568, 5, 565, colorWhite, false},
        {entry::kFontText, "life x", 615, 568, 610, 565, colorWhite, false},
        {entry::kFontTitle, "3", 715, 532, 710, 530, colorHighlight, false},
        {entry::kFontText, "combo X", 10, 483, 5, 480, colorHighlight, false},
        {entry::kFontTitle, "12", 80, 503, 75, 500, colorHighlight, true},
        {entry::kFontText, "2/15", 405, 563, 400, 560, colorWhite, true},
    };
    world.score = 1234;
    world.life = 3;
    world.combo = 12;
    world.checkpointsPassed = 2;
    game.cameraY = static_cast<float>(game.levelLength);  // the marker far from the count
    world.bubbleY = game.cameraY + 475;
    game.drawFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(showsShadowed(gameFont(c.font), c.text, c.sx, c.sy, c.x, c.y, c.colour, c.centred));
    }
}

TEST_F(FrameDrawingTest, LaserShotsAreRedBarsOnTheScreenOnly) {
    struct Case {
        int top;  // on the screen
        bool drawn;
    };
    game.state = STATE_ATTRACT;
    // A shot at screen row 0 or 600 is not drawn; rows 1 and 599 are.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{599, true}, Case{600, false}}) {
        SCOPED_TRACE(c.top);
        shotPool[0].alive = 1;
        shotPool[0].x = 200;
        shotPool[0].y = static_cast<int>(game.cameraY) + c.top;
        game.drawFrame();
        // Cleared at once so this shot does not appear in any later frame.
        shotPool[0].alive = 0;
        if (!c.drawn) {
            // The row is clamped to 599 so the check stays inside the buffer when the top is 600.
            EXPECT_NE(pixel(game.buffer, 201, std::min(c.top, 599)), colorRed);
            continue;
        }
        // Four columns wide, 26 rows high where the screen shows them.
        for (int x = 199; x <= 204; x++)
            EXPECT_EQ(pixel(game.buffer, x, c.top) == colorRed, x >= 200 && x <= 203) << x;
        // Only checked where the bar's 26 rows end on the screen; at row 599 most of it is off the
        // bottom.
        if (c.top + 26 < 600) {
            EXPECT_EQ(pixel(game.buffer, 201, c.top + 25), colorRed);
            EXPECT_NE(pixel(game.buffer, 201, c.top + 26), colorRed);
        }
    }
}

TEST_F(FrameDrawingTest, LaserPowerShowsTheBubbleInItsOtherLook) {
    game.state = STATE_ATTRACT;
    world.size = 75;
    world.bubbleVisible = 0.0f;
    game.drawFrame();
    // The baseline has no bubble, so the laser-look bubble drawn at row 475 and 75 percent is the
    // whole difference.
    BITMAP* expected = snapshot();
    drawStripFrameScaled(expected, display.spriteHandle[SPR_BUBBLE_LASER], 1,
                         static_cast<int>(world.bubbleX), 475, 64, 64, 75);
    world.bubbleVisible = 1.0f;
    world.laserTicks = 100;
    game.drawFrame();
    EXPECT_TRUE(same(game.buffer, expected));
}

TEST_F(FrameDrawingTest, SideColumnsScrollEachAtItsOwnSpeedAndTileSeamlessly) {
    struct Case {
        float near, middle, far;
        bool sameAsAtRest;
    };
    // Each layer moves at its offset over 2, 3 and 4: a whole 125-pixel tile
    // looks the same, anything less does not.
    const Case cases[] = {{250.0f, 0.0f, 0.0f, true},   {0.0f, 375.0f, 0.0f, true},
                          {0.0f, 0.0f, 500.0f, true},   {10.0f, 0.0f, 0.0f, false},
                          {0.0f, 250.0f, 0.0f, false},  {0.0f, 0.0f, 375.0f, false}};
    game.state = STATE_ATTRACT;
    // The bubble is hidden so only the columns can differ from the resting frame.
    world.bubbleVisible = 0.0f;
    game.parallax[0] = game.parallax[1] = game.parallax[2] = 0.0f;
    game.drawFrame();
    BITMAP* atRest = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.near << ", " << c.middle << ", " << c.far);
        // Near 250 moves 250 / 2 = 125, one whole tile; near 10 moves 5 and middle 250 moves about
        // 83, so neither repeats.
        game.parallax[0] = c.near;
        game.parallax[1] = c.middle;
        game.parallax[2] = c.far;
        game.drawFrame();
        EXPECT_EQ(same(game.buffer, atRest), c.sameAsAtRest);
    }
}

TEST_F(FrameDrawingTest, FrameRateWhileFIsHeld) {
    struct Case {
        int ticks;
        const char* text;
    };
    // The ticks of a drawn frame: four at the game's own 82.5 frames a second.
    const Case cases[] = {{4, "4 | 82"}, {16, "16 | 20"}, {1, "1 | 330"}, {0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.frameTicks = c.ticks;
        game.drawFrame();
        BITMAP* expected = snapshot();
        textout_ex(expected, gameFont(entry::kFontText), c.text, 0, 0, colorWhite, -1);
        // F is held only for the second draw and released after, so no later frame shows the rate.
        key[KEY_F] = 1;
        game.drawFrame();
        key[KEY_F] = 0;
        EXPECT_TRUE(same(game.buffer, expected));
    }
}

// The strip cells' masked copy gives Allegro's masked_blit pixels, clipped
// at every edge of the source and of the destination's clipping rectangle.
TEST(StripFrame, MaskedCopyMatchesAllegrosAtEveryEdge) {
    // A 60 by 20 strip of three 20 by 20 cells; every third diagonal is the mask colour, so
    // skipped pixels appear all through each cell.
    BITMAP* strip = create_bitmap_ex(16, 60, 20);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            reinterpret_cast<unsigned short*>(strip->line[y])[x] =
                (x + y) % 3 == 0 ? MASK_COLOR_16 : static_cast<unsigned short>(x * 97 + y * 5 + 1);
    BITMAP* ours = create_bitmap_ex(16, 50, 40);
    BITMAP* theirs = create_bitmap_ex(16, 50, 40);
    struct Row {
        int n, x, y, clip;  // clip: a clipping rectangle inset by 5 on every side
    };
    // The rows cross each edge of the target, lie wholly outside it at (60, 0) and (0, 45), or sit
    // inside the clipping rectangle.
    for (const Row r : {Row{1, 10, 10, 0}, Row{2, -7, 3, 0}, Row{3, 40, 30, 0}, Row{1, 45, -15, 0},
                        Row{2, -25, 30, 0}, Row{3, 3, 2, 1}, Row{1, 38, 28, 1}, Row{2, 60, 0, 0},
                        Row{1, 0, 45, 0}}) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        for (BITMAP* b : {ours, theirs}) {
            // Both targets get the same fill and clipping so only the copy routines can make them
            // differ.
            clear_to_color(b, 0x1234);
            if (r.clip)
                set_clip_rect(b, 5, 5, 44, 34);
            else
                set_clip_rect(b, 0, 0, 49, 39);
        }
        drawStripFrame(ours, strip, r.n, r.x, r.y, 20, 20);
        // Cell n starts at column (n - 1) * 20 of the strip, matching drawStripFrame's numbering
        // from 1.
        masked_blit(strip, theirs, (r.n - 1) * 20, 0, r.x, r.y, 20, 20);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 50; x++) ASSERT_EQ(getpixel(ours, x, y), getpixel(theirs, x, y)) << x << "," << y;
    }
    destroy_bitmap(strip);
    destroy_bitmap(ours);
    destroy_bitmap(theirs);
}

// Under the buzz the old picture is left under the new one until a frame
// clears the water: about as long in ticks whether the screen draws every
// fourth tick or every sixteenth.
TEST_F(FrameDrawingTest, BeerSmearLastsAboutAsLongAtAnyFrameRate) {
    struct Case {
        int ticksPerFrame;
    };
    double ticksBetweenClears[2] = {};
    int row = 0;
    for (const Case c : {Case{4}, Case{16}}) {
        SCOPED_TRACE(c.ticksPerFrame);
        // The number of game frames stepped for each drawn frame.
        game.frameSteps = c.ticksPerFrame / FramePacer::kTicksPerFrame;
        world.beerTicks = 100000;
        int clears = 0;
        for (int frame = 0; frame < 2000; frame++) {
            world.beerTicks -= c.ticksPerFrame;
            // Marks one water pixel before each draw; a frame that clears the water overwrites it,
            // one that smears leaves it.
            putpixel(game.buffer, 400, 100, 0x0821);  // open water, nothing is drawn there
            game.drawFrame();
            clears += getpixel(game.buffer, 400, 100) != 0x0821;
        }
        // At least one clear is needed before dividing by the count.
        ASSERT_GT(clears, 0);
        // Average ticks between clears: at 4 ticks a frame, 516 clears in 2000 frames give 8000 /
        // 516, about 15.5.
        ticksBetweenClears[row++] = 2000.0 * c.ticksPerFrame / clears;
    }
    // A game frame clears when the buzz's ticks are a multiple of a roll
    // from 5 to 9: 15.5 ticks between clears, give or take 0.6 from one
    // sequence of rolls to another, where clearing every frame gives 4. A
    // picture of four game frames clears when any of them would: about 22
    // ticks (1.2 to 1.6 times), where one roll a picture would give 62.
    EXPECT_GT(ticksBetweenClears[0], 13.0);
    EXPECT_LT(ticksBetweenClears[1], 1.75 * ticksBetweenClears[0]);
    EXPECT_GT(ticksBetweenClears[1], 0.75 * ticksBetweenClears[0]);
}
