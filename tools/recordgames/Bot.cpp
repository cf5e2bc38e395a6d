/*
 * Drives the recording bot through key[]. press waits in the ready state, then makes the one quit
 * or pause it is scheduled for, and otherwise holds the keys it chose last until their time runs
 * out. choose scores columns across the screen with danger, which reads the live actors in
 * actorPool and the world and game state, and picks the cheapest. answerPause drives the pause
 * screen.
 */
#include "Bot.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "actors/ActorPool.h"
#include "actors/PowerupType.h"
#include "app/Display.h"
#include "app/Game.h"
#include "play/GameState.h"
#include "play/World.h"

namespace {
constexpr double kLookAhead = 400.0;  // pixels above the bubble it watches
constexpr double kMargin = 12.0;      // room it wants beside anything harmful

// Pixels a tick the actor moves across and down.
void driftOf(const Actor& a, double& dx, double& dy) {
    dx = dy = 0.0;
    // Only motion 1 drifts. dir 0 to 3 mean left, right, down and up, at speed pixels per
    // movePeriod ticks, with the period taken as at least 1.
    if (a.speed == 0 || a.motion != 1) return;
    const double v = a.speed / static_cast<double>(std::max(a.movePeriod, 1));
    if (a.dir == 0) dx = -v;
    if (a.dir == 1) dx = v;
    if (a.dir == 2) dy = v;
    if (a.dir == 3) dy = -v;
}

bool worthTaking(const Actor& a) {
    if (a.is(SPR_CHECKPOINT)) return true;
    if (!a.is(SPR_POWERUP)) return false;
    return a.variant != POWERUP_BLACK && a.variant != POWERUP_BEER;
}
}  // namespace

Bot::Bot(unsigned seed, bool pauses, int quitAfter) : choices(seed), quitAt(quitAfter) {
    readyWait = 100 + static_cast<int>(choices() % 1500);
    pauseAt = pauses ? 2000 + static_cast<int>(choices() % 8000) : -1;
}

double Bot::danger(int x) const {
    const double side = world.size * 0.01 * 64;
    const double rise = std::max(0.3, game.baseSpeed + 1.0);
    double sum = 0.0;
    for (int k = 0; k < actorPool.activeCount; k++) {
        const Actor& a = actorPool[k];
        if (!a.alive || a.contact == 0 || a.is(SPR_WALL)) continue;
        double dx, dy;
        driftOf(a, dx, dy);
        // The ticks in which the actor's rows and the bubble's meet.
        const double closing = rise + dy;
        const double gap = world.bubbleY - (a.y + a.height);  // > 0: above the bubble
        if (gap > kLookAhead || a.y > world.bubbleY + side) continue;
        if (closing <= 0.05 && gap > 0) continue;  // it keeps ahead
        // The bubble gains rise + dy pixels a tick on the actor, and first and last bound the
        // ticks in which their rows overlap. E.g. gap 100 and closing 2 give first 50; with height
        // 20 and side 40, last is 50 + 60 / 2 = 80.
        const double first = std::max(0.0, gap) / std::max(closing, 0.05);
        const double last = std::min(first + (a.height + side) / std::max(closing, 0.05), first + 200.0);
        // Where it will be across those ticks.
        const double x0 = a.x + dx * first, x1 = a.x + dx * last;
        const double left = std::min(x0, x1), right = std::max(x0, x1) + a.width;
        if (x + side + kMargin <= left || x - kMargin >= right) continue;
        // Nearer meetings weigh more: first 0 gives 1, first 80 gives 0.5. Wanted pickups lower
        // the sum, and other contact-2 actors raise it. Harmful ones raise it a tenth as much
        // while touchKillTicks runs.
        const double soon = 1.0 / (1.0 + first / 80.0);
        if (a.contact == 2)
            sum -= worthTaking(a) ? 0.6 * soon : -0.4 * soon;
        else
            sum += soon * (world.touchKillTicks ? 0.1 : 1.0);
    }
    return sum;
}

void Bot::choose() {
    const double side = world.size * 0.01 * 64;
    const int lowest = 100, highest = static_cast<int>(695 - side);
    int best = static_cast<int>(world.bubbleX);
    double bestCost = 1e9;
    for (int x = lowest; x <= highest; x += 10) {
        // Staying near is cheaper than crossing the screen, the middle a
        // little better than the walls.
        const double cost = danger(x) + std::abs(x - world.bubbleX) * 0.0015 + std::abs(x - 400) * 0.0004;
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    // The wanted velocity is the distance over 60, capped at 1.6 either way. A key pushes only
    // when the velocity is more than 0.1 off it, so the bubble coasts near its target.
    const double wanted = std::clamp((best - world.bubbleX) / 60.0, -1.6, 1.6);
    const bool swapped = world.beerTicks != 0;  // the buzz swaps left and right
    const bool pushRight = world.bubbleVelX < wanted - 0.1;
    const bool pushLeft = world.bubbleVelX > wanted + 0.1;
    right = swapped ? pushLeft : pushRight;
    left = swapped ? pushRight : pushLeft;
    const double here = danger(static_cast<int>(world.bubbleX));
    // Down goes on when the current column is clearly dangerous. Up goes on for two choices in
    // three where the column holds no harm.
    down = here > 0.5;
    up = !down && here <= 0.0 && choices() % 3 != 0;
    held = 6 + static_cast<int>(choices() % 16);
}

void Bot::press() {
    for (int k : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_ENTER, KEY_ESC})
        key[k] = 0;
    if (game.state == STATE_READY) {
        // ENTER is down only on the readyWait-th ready tick.
        key[KEY_ENTER] = ++readyTicks == readyWait;
        return;
    }
    if (game.state != STATE_PLAYING || world.deathTicks != 0.0f) return;
    if (++playTicks == quitAt) {
        key[KEY_ESC] = 1;
        quitting = true;
        pauseLength = 20;
        pausePolls = 0;
        return;
    }
    if (playTicks == pauseAt) {
        key[KEY_ENTER] = 1;
        pauseLength = 200 + static_cast<int>(choices() % 600);
        pausePolls = 0;
        return;
    }
    if (--held <= 0) choose();
    key[KEY_UP] = up;
    key[KEY_DOWN] = down;
    key[KEY_LEFT] = left;
    key[KEY_RIGHT] = right;
    key[KEY_SPACE] = world.laserTicks != 0;
}

void Bot::answerPause() {
    // pausePolls returns to -1 on the poll after the key press, which ends pausing(). A quitting
    // bot presses ESC instead of ENTER.
    const int poll = ++pausePolls;
    key[quitting ? KEY_ESC : KEY_ENTER] = poll == pauseLength;
    if (poll > pauseLength) pausePolls = -1;
}
