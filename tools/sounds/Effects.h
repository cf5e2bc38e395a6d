#pragma once

#include "sounds/Track.h"

// The short effects, one per game event. Levels are rough; the catalogue normalises.
namespace effects {

Track readyChime();
Track perfectCheckpoint();
Track softBlip();
Track pop();
Track blackStarfish();
Track barrelClang();
Track blorp();
Track gameOver();
Track endCheer();
Track introPbbt();
Track yellowZap();
Track nameEntryJingle();
Track comboArpeggio();
Track martialArtsGong();
Track kingFanfare();
Track bigBoyFanfare();
Track captainPlanetFanfare();
Track opportunitySparkle();
Track powerWhoosh();
Track laserPew();
Track beerPsshtGulp();
Track mineBoom();

}  // namespace effects
