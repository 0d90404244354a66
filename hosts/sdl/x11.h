// What SDL leaves unsaid about an X11 window: the size the server really gave it, and that
// another client destroyed it. Called by the window's open and by the event pump; inert under
// other video drivers.
#pragma once
#include <SDL.h>

void X11Catch();                    // before the video subsystem starts
void X11Watch(SDL_Window* window);  // once the window exists
void X11Event(const SDL_SysWMmsg& message);
bool X11Size(int& w, int& h);  // false when not on X11
bool X11WindowGone();
// SDL's own waiting asks the server again and again and wakes itself for each event it takes in;
// these look at the connection directly. X11Quiet: nothing to read. X11Wait: until something is
// to be read or ms have passed (a negative ms: no time limit); false when not on X11.
bool X11Quiet();
bool X11Wait(int ms);
bool X11Wakeable();  // whether X11Wait watches a connection and X11Wake ends it
// Safe from any thread and from a signal handler: ends the X11Wait in progress, or else the next
// one, at once.
void X11Wake();
