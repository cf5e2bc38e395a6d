#include "actors/SpawnSchedule.h"

#include "actors/ActorPool.h"
#include "app/Display.h"
#include "app/Game.h"
#include "play/World.h"

namespace {
constexpr float kCheckpointSpacing = 9400.0f;
}

// The fish, barrel, strand, powerup and hazard rolls, which use riseSpeed,
// arrive with the actor kinds.
void spawnSchedule([[maybe_unused]] float riseSpeed) {
    if (!(world.checkpointDistance > world.spawnDistance + 1.0)) return;
    world.spawnDistance = world.checkpointDistance;
    if (world.checkpointDistance >= kCheckpointSpacing) placeCheckpoint();
}

void placeCheckpoint() {
    world.checkpointDistance = 0.0f;
    world.spawnDistance = 0.0f;
    Actor& banner = actorPool[ActorPool::kCheckpointSlot];
    banner.reset();
    banner.sprite = display.spriteHandle[SPR_CHECKPOINT];
    banner.contact = 2;
    banner.scale = 100;
    banner.baseWidth = banner.width = 300;
    banner.baseHeight = banner.height = 59;
    banner.alive = 1;
    banner.visible = 1;
    banner.x = 250;
    banner.y = static_cast<int>(game.cameraY - 59);
}
