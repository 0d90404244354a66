// The keyboard as the mouse driver takes it: Space holds the left button, Enter the right one,
// the arrows and Tab move the pointer between the program's stops (pc/stops.h). Called by
// MousePoll for each key change the host reports, and by MouseReset.
#pragma once
#include "pc/host.h"
#include "pc/stops.h"

// With the pointer at (x, y) within the limits; true when the key moved it, to the new (x, y).
bool KeyChange(HostKey key, bool down, const PointerLimits& limits, int& x, int& y);
int KeyButtons();  // the buttons the keys hold, as the driver reports them
void KeysReleased();  // no key held
