// The browser host's entry points for the platform layer: opening, closing, input, sound and the
// clock. The poll and the delay are the page's input (input.cpp).
#include <algorithm>
#include <cstdint>

#include "hosts/web/input.h"
#include "hosts/web/page.h"
#include "pc/host.h"

// The page turns a mouse, a touch screen or a pen into the pointer.
bool HostMousePresent() { return true; }

// Graphics mode is entered again at every deal; the page opens once.
bool HostOpen(std::string&) {
  static bool opened = false;
  if (!opened) web_open();
  opened = true;
  return true;
}

void HostClose() { web_close(); }

HostMouse HostNextMouse() { return PageNextMouse(); }

void HostPlacePointer(int x, int y) { web_place_pointer(x, y); }

void HostTone(int hz) { web_tone(hz); }

void HostDelay(int ms) { PageDelay(ms); }

void HostSetTitle(const std::string& title) { web_set_title(title.c_str()); }

// The console line is the page's report; a box that waited would only hold the tab.
void HostShowFatal(const std::string&) {}

// The page has no verdict thread to wake the wait: its worker's answers wake it in parvenna.js.
void HostWake() {}

void HostKeepGame(const std::string& text) { web_keep_game(text.c_str()); }

std::string HostKeptGame() {
  std::string text(static_cast<size_t>(std::max(web_kept_game_size(), 0)), '\0');
  if (!text.empty()) web_kept_game_read(text.data());
  return text;
}

// Microseconds of the time of day, mixed so that close times give unrelated seeds.
uint32_t HostClockSeed() {
  auto micros = static_cast<uint64_t>(web_clock_micros());
  micros = (micros ^ (micros >> 30)) * 0xBF58476D1CE4E5B9ull;
  micros = (micros ^ (micros >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(micros ^ (micros >> 31));
}
