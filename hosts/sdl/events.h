// The window's events: the pointer, the queued button and key changes, the full-screen keys and
// the requests to quit. Called by the host's open and by the host functions of the same names.
#pragma once
#include "pc/host.h"

void EventsStart();  // on opening the window: an empty queue
HostMouse EventsNext();
void EventsPlacePointer(int x, int y);
void EventsDelay(int ms);
void EventsWake();  // safe from any thread
