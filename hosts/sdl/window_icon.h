// The icon of the game's window, the 64-pixel one the desktop shows too. Called by parvenna's
// main before the window opens.
#pragma once

void ShowWindowIcon();
