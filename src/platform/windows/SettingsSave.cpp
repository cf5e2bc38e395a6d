#include "platform/SettingsSave.h"

// The game is left through Quit, which saves them.
bool platform::savesSettingsWhenChanged() { return false; }
