// The settings page and the settings file. ReadSettings runs once at start-up; SettingsScreen
// is the RULES button.
#pragma once

void ReadSettings();
void SettingsScreen();
void DrawRuleChoices();
void SaveSettings();
