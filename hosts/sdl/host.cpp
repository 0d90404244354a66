// The window host's side of pc/host.h, every function of it here; the larger parts forward to
// the event pump, the speaker, the window and the message box.
#include <SDL.h>

#include <chrono>

#include "hosts/common/clock_seed.h"
#include "hosts/sdl/audio.h"
#include "hosts/sdl/events.h"
#include "hosts/sdl/message_box.h"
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

uint32_t HostClockSeed() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return SeedFromMicros(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

HostMouse HostNextMouse() { return EventsNext(); }
void HostPlacePointer(int x, int y) { EventsPlacePointer(x, y); }
void HostDelay(int ms) { EventsDelay(ms); }
// A game is kept only for the page's visits.
void HostKeepGame(const std::string&) {}
std::string HostKeptGame() { return {}; }

void HostWake() { EventsWake(); }
void HostTone(int hz) { AudioTone(hz); }
void HostSetTitle(const std::string& title) {
  if (WindowIsOpen()) SDL_SetWindowTitle(TheWindow(), title.c_str());
}
void HostSetDeal(uint32_t) {}  // the title names it
void HostShowFatal(const std::string& text) { FatalBox(text); }
