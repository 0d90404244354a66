// The window host's entry points for the platform layer: opening, closing and the clock.
#include <SDL.h>

#include <chrono>

#include "hosts/sdl/audio.h"
#include "hosts/sdl/events.h"
#include "hosts/sdl/present.h"
#include "hosts/sdl/signals.h"
#include "hosts/sdl/window.h"
#include "pc/host.h"

void HostStart() { SignalsCatch(); }

// A desktop session always has a pointer.
bool HostMousePresent() { return true; }

// Graphics mode is entered again at every deal; the window stays.
bool HostOpen(std::string& reason) {
  if (WindowIsOpen()) return true;
  if (!WindowOpen(reason)) return false;
  if (!PresenterOpen(reason)) {
    WindowClose();
    return false;
  }
  EventsStart();
  return true;
}

void HostClose() {
  AudioClose();
  if (WindowIsOpen()) {
    PresenterClose();
    WindowClose();
  }
  SDL_Quit();
}

// Microseconds of the time of day, folded and mixed so that close times give unrelated seeds.
uint32_t HostClockSeed() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto micros = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  micros ^= micros >> 33;
  micros *= 0xFF51AFD7ED558CCDull;
  micros ^= micros >> 33;
  return static_cast<uint32_t>(micros);
}
