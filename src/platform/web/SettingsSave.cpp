#include "platform/SettingsSave.h"

// A tab is closed, or the browser with it, without Quit.
bool platform::savesSettingsWhenChanged() { return true; }
