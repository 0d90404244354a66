// Where the settings file lives. parvenna's main chooses once at start-up, before the settings
// are read; ReadSettings and SaveSettings use settingsPath. parvenna-script keeps the working
// directory, as its contract says.
#pragma once
#include <string>

extern std::string settingsPath;  // settingsFileName in the working directory until chosen

// A folder that holds the file keeps it (localExists); otherwise the file lives in
// $XDG_CONFIG_HOME/parvenna/, or $HOME/.config/parvenna/ when that is unset, empty or relative.
// Without a usable HOME either, the working directory's file. Null values are unset variables.
// The first Save makes the missing folders.
std::string DesktopSettingsPath(bool localExists, const char* configHome, const char* home);
// Sets settingsPath from the working directory and the environment.
void ChooseDesktopSettingsPath();
