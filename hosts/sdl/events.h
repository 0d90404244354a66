// The window's events: the pointer, the queued button and key changes, the full-screen keys and
// the requests to quit. Called by the host's open and close; HostNextMouse, HostDelay and
// HostPlacePointer live here.
#pragma once

void EventsStart();  // on opening the window: an empty queue
