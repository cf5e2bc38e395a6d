#include "app/Game.h"
#include "play/World.h"

// The camera creeps at most a pixel a tick toward keeping the bubble's top
// 475 pixels below the screen top, and never leaves the level: at the top it
// stops and the bubble rises out through the surface.
void Game::followCamera() {
    constexpr float kOffset = 475.0f;
    if (world.bubbleY - cameraY < kOffset) cameraY -= 1.0f;
    if (world.bubbleY - cameraY > kOffset) cameraY += 1.0f;
    if (cameraY > levelLength) cameraY = static_cast<float>(levelLength);
    if (cameraY < 0.0f) cameraY = 0.0f;
}
