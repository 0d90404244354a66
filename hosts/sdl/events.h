// The window's events: the pointer, the queued button changes, the full-screen keys and the
// requests to quit. Called by the host's open and close; HostNextMouse and HostDelay live here.
#pragma once

void EventsStart();  // on opening the window: an empty queue
