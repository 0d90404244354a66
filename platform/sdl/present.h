// Showing the picture and the game's pointer in the window. Called by the event pump each time
// the program polls the mouse or waits, and by the host's close.
#pragma once

void PresentIfDue();  // a frame when anything shown changed and a refresh has passed since the last
int MsToNextFrame(int idleMs);  // how long to wait for input: until a due frame, else idleMs
void PresentAgain();            // the window needs a frame even if nothing changed
void PresenterClose();
