// The browser host's entry points for the platform layer: opening, closing, input, sound and the
// clock. The poll and the delay are the page's input (input.cpp).
#include <algorithm>
#include <cstdint>

#include "hosts/common/clock_seed.h"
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

void HostTone(int hz) { web_tone(hz, hostToneLoudness); }

void HostDelay(int ms) { PageDelay(ms); }

void HostSetTitle(const std::string& title) { web_set_title(title.c_str()); }

void HostSetDeal(uint32_t deal) { web_set_deal(static_cast<double>(deal)); }

// The console line is the page's report; a box that waited would only hold the tab.
void HostShowFatal(const std::string&) {}

// The worker's answers wake the wait in parvenna.js; this wakes it for an answer known at once.
void HostWake() { web_wake(); }

void HostKeepGame(const std::string& text) { web_keep_game(text.c_str()); }

std::string HostKeptGame() {
  std::string text(static_cast<size_t>(std::max(web_kept_game_size(), 0)), '\0');
  if (!text.empty()) web_kept_game_read(text.data());
  return text;
}

uint32_t HostClockSeed() { return SeedFromMicros(static_cast<uint64_t>(web_clock_micros())); }
