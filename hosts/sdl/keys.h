// Which of the window's keys stand in for the mouse. Called by the event pump for each key event.
#pragma once
#include <SDL.h>

#include "pc/host.h"

// The game's key for the event, or HostKey::none. A key going down with Ctrl, Alt or the logo
// key held stays the desktop's; a key coming up always counts, so no button stays held. Either
// Shift counts as the one Shift, which goes up when neither is held.
HostKey GameKey(const SDL_KeyboardEvent& event);
