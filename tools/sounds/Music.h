#pragma once

#include "sounds/Track.h"

// The longer musical pieces.
namespace music {

// Energetic two-bar loop, played once at the start and looped under the touch-kill power.
Track powerOnLoop();
// The menu and in-game music: a mellow underwater theme whose last bar leads into the first.
Track underwaterTheme();
// Silly oom-pah jingle for the Beer Challenge.
Track beerJingle();
// Triumphant music for the victory screen, played once.
Track victoryTheme();

}  // namespace music
