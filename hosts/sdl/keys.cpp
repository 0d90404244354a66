/*
 * Maps an SDL key event to the game's key by symbol, then filters by the modifiers carried in the
 * event, so no state is kept between calls.
 */
#include "hosts/sdl/keys.h"

namespace {

HostKey KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return HostKey::left;
    case SDLK_RIGHT: return HostKey::right;
    case SDLK_UP: return HostKey::up;
    case SDLK_DOWN: return HostKey::down;
    case SDLK_SPACE: return HostKey::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return HostKey::enter;
    case SDLK_TAB: return HostKey::tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return HostKey::shift;
    default: return HostKey::none;
  }
}

}  // namespace

HostKey GameKey(const SDL_KeyboardEvent& event) {
  HostKey key = KeyOf(event.keysym.sym);
  bool down = event.state == SDL_PRESSED;
  if (down && (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return HostKey::none;
  // The other Shift still held keeps Shift down.
  if (key == HostKey::shift && !down && (event.keysym.mod & KMOD_SHIFT) != 0) return HostKey::none;
  // Left Shift down, right Shift down, left up, right up gives shift, shift, none, shift: presses
  // can repeat before the one release.
  return key;
}
