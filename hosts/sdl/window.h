// The game's window. Called by the host's open, close and title, by the event pump (the full-screen
// keys) and by the presenter.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

bool WindowOpen(std::string& reason);  // false with SDL's reason
void WindowIcon(const uint8_t* rgba, int width, int height);  // kept, shown once the window opens
void WindowClose();
bool WindowIsOpen();
SDL_Window* TheWindow();
bool WindowVisible();  // false while minimised or hidden: nothing to present then
int WindowRefreshHz();
void WindowToggleFullscreen();
// Puts back the windowed state when a change to full screen was not carried out; true then.
bool WindowSettle();
int WindowMsToSettle();  // how long until WindowSettle gives up waiting; negative when not waiting
// The window's size in SDL's coordinates and in real pixels, as the window really has it.
void WindowSizes(int& pointsW, int& pointsH, int& pixelsW, int& pixelsH);
