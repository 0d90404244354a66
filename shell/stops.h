// The places the keys can take the pointer to on each screen. Called by the main loop before
// each poll of the board, and by the settings and help pages once they are drawn.
#pragma once

void BoardStops();
void SettingsStops();
void HelpStops();
