// The window host's fatal report: SDL's simple message box, which returns at once when no
// display can be reached.
#include <SDL.h>

#include "hosts/sdl/signals.h"
#include "pc/host.h"

void HostShowFatal(const std::string& text) {
  // Nothing polls while the box is up; a stop signal must still end the program.
  SignalsRelease();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Parvenna", text.c_str(), nullptr);
}
