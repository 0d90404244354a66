// Showing the picture and the game's pointer in the window. Called by the host's open and close,
// and by the event pump each time the program polls the mouse or waits.
#pragma once
#include <chrono>
#include <string>

bool PresenterOpen(std::string& reason);  // the window's framebuffer, else a renderer
void PresentIfDue();  // the changed places when any changed and a refresh has passed since the last
int MsToNextFrame(int idleMs);  // how long to wait for input: until a due frame, else idleMs
std::chrono::steady_clock::duration FrameRest();  // until the next frame may be shown, else 0
void PresentAgain();            // the whole window is due even if nothing changed
// A point in window coordinates as a picture position (unclamped); true when inside the frame.
bool PictureAt(int windowX, int windowY, int& x, int& y);
// The window point at the middle of picture position (x, y); false when it is not in the window.
bool WindowPointAt(int x, int y, int& windowX, int& windowY);
void PresenterClose();
