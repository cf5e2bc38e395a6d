/*
 * Rolls what enters from above as the bubble rises. spawnSchedule acts only once
 * world.checkpointDistance passes world.spawnDistance by more than a pixel and places the banner
 * at 9400. It then makes one roll for a fish, barrel or kelp row in a reusable slot and one for a
 * powerup or hazard. placeCheckpoint zeroes both distances.
 */
#include "actors/SpawnSchedule.h"

#include "actors/ActorPool.h"
#include "actors/Random.h"
#include "actors/Spawners.h"
#include "app/Display.h"
#include "app/Game.h"
#include "play/World.h"

namespace {
constexpr float kCheckpointSpacing = 9400.0f;

// What may come down from above in a slot the bubble has left behind.
void spawnInto(int slot) {
    // s is 0..1049: below 760 a fish, up to 865 a barrel, up to 959 a kelp row; above that the
    // slot only stays reset.
    const int s = randomRange(0, 1050);
    actorPool[slot].reset();
    if (s < 760) {
        const int period = randomRange(0, 10);
        const int scale = randomRange(50, 150);
        spawnFish(slot, kRandom, scale, 1, period, kAnyLook);
    } else if (s <= 865) {
        spawnBarrel(slot, kRandom, kRandom, randomRange(100, 130), 1, 0);
    } else if (s <= 959) {
        // A kelp row growing out of one wall; its tiles take free slots of
        // their own.
        const int g = randomRange(0, 10);
        const int n = randomRange(2, 8);
        // The row starts 62..66 px from the left, or ends at 740: n = 4 starts at 612.
        const int x0 = g < 5 ? 62 + g : 740 - 32 * n;
        spawnStrand(x0, game.cameraY - 32, STRAND_ROW_RIGHT, n);
    }
}
}  // namespace

void spawnSchedule(float riseSpeed) {
    if (!(world.checkpointDistance > world.spawnDistance + 1.0)) return;
    world.spawnDistance = world.checkpointDistance;
    if (world.checkpointDistance >= kCheckpointSpacing) placeCheckpoint();

    // About one roll in a hundred brings something.
    if (!(randomRange(0, 10180) < riseSpeed + 100)) return;
    if (game.cameraY < 0) return;
    const int slot = actorPool.findReusable();
    if (slot != ActorPool::kNone) spawnInto(slot);

    // p is 0..95: 0..8 gives a powerup, 94 and 95 a mine or jellyfish.
    const int p = randomRange(0, 96);
    if (p <= 8) {
        spawnPowerup();
    } else if (p >= 94) {
        const int x = randomRange(40, 675);
        spawnHazard(x, static_cast<int>(game.cameraY - 78));
    }
}

void placeCheckpoint() {
    world.checkpointDistance = 0.0f;
    world.spawnDistance = 0.0f;
    // The banner always takes its fixed slot and replaces whatever was there.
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
