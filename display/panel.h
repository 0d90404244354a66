// The fixed parts of the game screen and the win banner. Called by the main loop, once per deal
// and once per won game; neither touches the pointer.
#pragma once

void DrawPanel();
void ShowWin();
