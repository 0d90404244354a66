// The game's window and its renderer. Called by the host's open and close, by the event pump
// (resizing, the full-screen keys, pointer positions) and by the presenter.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

bool WindowOpen(std::string& reason);  // false with SDL's reason
void WindowIcon(const uint8_t* rgba, int width, int height);  // kept, shown once the window opens
void WindowClose();
bool WindowIsOpen();
SDL_Renderer* WindowRenderer();
bool WindowVisible();  // false while minimised or hidden: nothing to present then
int WindowRefreshHz();
void WindowToggleFullscreen();
// The 4:3 frame that shows the picture, in renderer pixels, centred in the window.
SDL_Rect WindowFrame();
// A point in window coordinates as a picture position (unclamped); true when inside the frame.
bool WindowToPicture(int windowX, int windowY, int& x, int& y);
