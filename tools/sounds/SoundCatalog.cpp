#include "sounds/SoundCatalog.h"

#include "sounds/Effects.h"
#include "sounds/Music.h"

namespace catalog {
namespace {

using Maker = Track (*)();

const Maker kMakers[kSlotCount] = {
    effects::readyChime,            //  0 ready to start
    music::powerOnLoop,             //  1 play starts, touch-kill power
    effects::perfectCheckpoint,     //  2 perfect checkpoint
    effects::softBlip,              //  3 hit by a fish, menu cursor
    effects::pop,                   //  4 pickup, kill
    effects::blackStarfish,         //  5 black starfish
    effects::barrelClang,           //  6 hit by a barrel
    effects::blorp,                 //  7 menu confirm, bubble dies
    effects::gameOver,              //  8 game over
    effects::endCheer,              //  9 end screen cheer
    effects::introPbbt,             // 10 intro fish releases the bubble
    effects::yellowZap,             // 11 yellow starfish
    effects::nameEntryJingle,       // 12 name entry
    effects::comboArpeggio,         // 13 combo of 15
    effects::martialArtsGong,       // 14 MARTIAL ARTS
    effects::kingFanfare,           // 15 KING
    effects::bigBoyFanfare,         // 16 BIG BOY
    effects::captainPlanetFanfare,  // 17 CAPTAIN PLANET
    effects::opportunitySparkle,    // 18 OPPORTUNITY
    music::underwaterTheme,         // 19 the music
    music::beerJingle,              // 20 Beer Challenge
    music::victoryTheme,            // 21 victory screen
    effects::powerWhoosh,           // 22 blue starfish, laser pack
    effects::laserPew,              // 23 laser shot
    effects::beerPsshtGulp,         // 24 beer
    effects::mineBoom,              // 25 mine
};

}  // namespace

bool isLoop(int slot) { return slot == kMusicSlot || slot == kPowerLoopSlot; }

Track sound(int slot) {
    Track track = kMakers[slot]();
    if (isLoop(slot))
        track.rotateToQuietStart(0.02);
    else
        track.fadeEdges(0.002, 0.015);
    track.normalize(kPeak);
    return track;
}

}  // namespace catalog
