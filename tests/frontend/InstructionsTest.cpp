/*
 * Tests of the instructions page, run through game.showInstructions with key polls scripted by
 * KeyScript. One test checks that an ENTER still held from the menu must be let go and pressed
 * afresh to close the page, and that ESC does nothing. The other checks what the page draws over
 * the darkened last menu frame.
 */
#include "app/Colors.h"
#include "frontend/EndScreenFixture.h"

class InstructionsTest : public EndScreenFixture {};

TEST_F(InstructionsTest, EnterHeldFromTheMenuNeedsAFreshPressAndEscDoesNothing) {
    key[KEY_ENTER] = 1;
    KeyScript s;
    s.up(0, {KEY_ENTER});
    s.at(1, [] {
        // The page is up.
        EXPECT_GT(countColour(screen, 340, 10, 460, 18, colorHighlight), 50);
        key[KEY_ESC] = 1;
    });
    s.up(2, {KEY_ESC}).down(3, {KEY_ENTER}).up(4, {KEY_ENTER});
    s.install();
    game.showInstructions();
    // Five polls: ENTER let go at 0 and ESC at 1 and 2 are ignored, so the page polls on until the
    // fresh ENTER at 3 and its release at 4.
    EXPECT_EQ(s.polls, 5);
    EXPECT_EQ(pixel(screen, 400, 10), 0);  // faded out
}

TEST_F(InstructionsTest, PageShowsTheTextAndTheLegendOverTheDarkenedMenu) {
    clear_to_color(game.buffer, makecol(240, 240, 240));  // the last menu frame
    KeyScript s;
    s.down(0, {KEY_ENTER}).up(1, {KEY_ENTER}).install();
    game.showInstructions();

    BITMAP* page = game.buffer;
    EXPECT_EQ(pixel(page, 0, 0), 0);  // the mesh
    // 240 less 150 is 90; the tolerance of 8 allows for the coarse channels of 16-bit colour.
    const int darkened = pixel(page, 1, 1);  // 150 darker in every channel
    EXPECT_NEAR(getr16(darkened), 95, 8);
    EXPECT_NEAR(getg16(darkened), 95, 8);
    EXPECT_NEAR(getb16(darkened), 95, 8);
    EXPECT_TRUE(showsText(page, font, "Instructions", 400, 10, colorHighlight));
    EXPECT_TRUE(showsText(page, font,
                          "     You are Wobbin, a quick witted fart bubble trying to make it out "
                          "of the ocean in one",
                          10, 110, colorWhite, false));
    EXPECT_EQ(countColour(page, 0, 190, 800, 200, colorWhite), 0);  // line 4 is empty
    EXPECT_TRUE(showsText(page, font, "Hint: try to get BIG BOY first.", 10, 490, colorWhite, false));
    const char* labels[] = {"life pack", "pink", "black", "blue", "yellow", "laser pack", "beer"};
    for (int k = 1; k <= 7; k++) {
        // Legend cell k starts at x = 110k - 70 and is sampled 16 pixels in, e.g. x = 56 for the
        // life pack.
        EXPECT_EQ(pixel(page, 110 * k - 70 + 16, 546), cellColour(kPowerupStrip, k)) << k;
        EXPECT_TRUE(showsText(page, font, labels[k - 1], 110 * k - 54, 570, colorWhite)) << k;
    }
}
