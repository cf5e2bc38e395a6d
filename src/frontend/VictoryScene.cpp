/*
 * Animates the win screen. tick advances its counters once per logic tick. draw renders the
 * turning sprite, the back wave rows, a front sprite, then the front wave rows, and adds the
 * results once elapsed reaches kResultsTick. Both wave tables run through the same drawing lambda,
 * which takes each row's swell from wavePhase and its sideways shift from one of the two drift
 * counters.
 */
#include "frontend/VictoryScene.h"

#include <cstdio>

#include "actors/StripFrame.h"
#include "app/Colors.h"
#include "app/Display.h"
#include "app/GameData.h"
#include "frontend/ShadowText.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kFirstLateSoundTick = 1000;
constexpr int kSecondLateSoundTick = 1400;
constexpr int kWaveW = 50;
constexpr int kWaveH = 125;
constexpr int kAwardIconSize = 32;

// A row of 18 wave frames across the screen, rising and falling together.
struct WaveRow {
    int frame;
    int baseY;
    int amplitude;
    bool sine;  // else cosine
    int shiftSign;
    bool driftA;  // else driftB
};

// The back rows are drawn before the front sprite and the front rows after it, so the sprite sits
// between the waves.
constexpr WaveRow kBackRows[] = {
    {1, 345, 6, false, +1, false},
    {1, 380, 6, true, -1, false},
};
constexpr WaveRow kFrontRows[] = {
    {1, 415, 8, false, +1, false},
    {1, 440, 8, true, -1, true},
    {2, 475, 10, false, +1, true},
    {2, 510, 10, true, -1, true},
};
}  // namespace

void VictoryScene::tick() {
    elapsed++;
    wavePhase++;
    stepCounter++;
    if (wavePhase > 255) wavePhase = 0;
    // stepCounter runs 1 to 7 before resetting to 0, so in each seven-tick cycle driftA moves
    // twice (at 3 and 6) and driftB once (at 6).
    if (stepCounter % 3 == 0) driftA++;
    if (stepCounter % 6 == 0) driftB++;
    // wavePhase reaches a multiple of 10 twenty-six times in its 256-tick cycle (0 to 250), and
    // turnAngle steps on each of them.
    if (wavePhase % 10 == 0 && ++turnAngle > 255) turnAngle = 0;
    if (stepCounter > 6) stepCounter = 0;
    if (driftA > 50) driftA = 0;
    if (driftB > 50) driftB = 0;
    if (elapsed == kFirstLateSoundTick) soundBank.play(SOUND_CONFIRM, 0);
    if (elapsed == kSecondLateSoundTick) soundBank.play(SOUND_END_LATE, 0);
    // Holding elapsed at 1600 keeps the results on screen. Because elapsed passes 1000 and 1400
    // only once, each late sound plays once.
    if (elapsed > kResultsTick) elapsed = kResultsTick;
}

void VictoryScene::draw(BITMAP* dest) const {
    clear_to_color(dest, makecol(200, 244, 248));
    pivot_sprite(dest, display.spriteHandle[SPR_END_TURNING], 170, 100, 100, 100,
                 itofix(turnAngle));

    BITMAP* waves = display.spriteHandle[SPR_WAVES];
    const auto drawRow = [&](const WaveRow& row) {
        // The sine and cosine take Allegro's 256-step circle. The amplitude times the swell moves
        // the row up to that many pixels either way, e.g. 8 for the first front row.
        const fixed swell = row.sine ? fixsin(itofix(wavePhase)) : fixcos(itofix(wavePhase));
        const int y = fixtoi(itofix(row.baseY) + row.amplitude * swell);
        const int shift = row.shiftSign * (row.driftA ? driftA : driftB);
        // Tiles run from x -50 to 800, eighteen of them, so a drift of up to 50 pixels either way
        // never uncovers an edge.
        for (int x0 = -50; x0 <= 800; x0 += kWaveW)
            drawStripFrame(dest, waves, row.frame, x0 + shift, y, kWaveW, kWaveH);
    };
    for (const WaveRow& row : kBackRows) drawRow(row);
    draw_sprite(dest, display.spriteHandle[SPR_END_FRONT], 180, 120);
    for (const WaveRow& row : kFrontRows) drawRow(row);

    // The results appear only once elapsed has been held at 1600.
    if (elapsed != kResultsTick) return;
    FONT* title = gameFont(entry::kFontTitle);
    FONT* text = gameFont(entry::kFontText);
    char score[16];
    std::snprintf(score, sizeof score, "%d", world.score);
    shadowTextCentre(dest, title, "CONGRATULATIONS!", 400, 50, colorHighlight);
    shadowTextCentre(dest, text, "you win!", 400, 130, colorWhite);
    shadowTextCentre(dest, text, "score:", 400, 170, colorHighlight);
    shadowTextCentre(dest, title, score, 400, 200, colorWhite);
    shadowTextCentre(dest, text, "awards:", 400, 280, colorHighlight);
    // The award icons are 35 pixels apart from x 313, so the fifth lands at 453.
    for (int k = 0; k < 5; k++) {
        if (world.awards[k])
            drawStripFrame(dest, display.spriteHandle[SPR_AWARDS], k + 1, 313 + 35 * k, 320,
                           kAwardIconSize, kAwardIconSize);
    }
}
