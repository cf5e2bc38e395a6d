#include <allegro.h>

#include "actors/Random.h"
#include "app/Display.h"
#include "app/Game.h"
#include "play/World.h"

// During the beer buzz every frame lands 10 pixels left to 9 right of its
// place; the uncovered strip keeps what earlier frames left there.
void Game::present() {
    const int dx = world.beerTicks ? pictureRandomRange(-10, 10) : 0;
    blit(buffer, display.canvas, 0, 0, dx, 0, 800, 600);
    display.show();
}
