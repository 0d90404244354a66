// The help page. Called by the main loop for the INFO button.
#pragma once

void InfoScreen();
