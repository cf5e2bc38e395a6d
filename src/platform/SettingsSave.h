#pragma once

// When the player's settings (difficulty, sound, detail, the window) are
// kept in high.dat.
namespace platform {

// Whether each change is saved as it is made. A desktop saves them with the
// scores and at Quit; a browser's tab is closed without either.
bool savesSettingsWhenChanged();

}  // namespace platform
