// What a host provides: the window (hosts/sdl) and the headless runner (hosts/script) implement
// all of it, the page (hosts/web) all but HostStart, which it has no use for. Called by pc/, but
// for HostStart and HostClose, which the programs' mains call first and as the program halts,
// HostSetTitle and HostSetDeal, which the shell's title calls, HostKeptGame and HostKeepGame,
// which the main loop calls, and HostWake, which the window's search worker
// (hosts/native/search.cpp) and the shell's verdicts call. What only the window has (its icon,
// full screen) stays inside hosts/sdl.
//
// The page's two constraints on the poll path (HostNextMouse and HostDelay, and every call that
// leads to them from main): no call through a virtual function or a function pointer, and no
// try outside main. The page waits by unwinding that path, which is instrumented only along
// direct calls, and only main catches. Its build fails on either: a call through a pointer that
// could reach a wait stops the link's check (hosts/web/check_waits.mjs), and a try does not
// compile outside the throw's and the catch's own files (hosts/web/constraints.cmake).
#pragma once
#include <cstdint>
#include <string>

// The keys that stand in for the mouse (the driver turns them into mouse states).
enum class HostKey { none, left, right, up, down, space, enter, tab, shift };

// A mouse state, or a key going down or up (key not none; a held key that repeats goes down
// again). Either way buttons are the mouse's own.
struct HostMouse {
  int x, y, buttons;
  HostKey key = HostKey::none;
  bool down = false;
};

// First of all, before the settings are read: a closed output pipe must not end the program
// before its exit code; the window also takes the stop signals from here on. The page has no
// such signals and does not call it.
void HostStart();
bool HostMousePresent();
bool HostOpen(std::string& reason);  // enters graphics mode; false with the host's reason
void HostClose();                    // leaves graphics mode and silences the speaker
// The next mouse state or key change, oldest first: at once when input is pending, otherwise
// after the next input event or frame deadline. Raw position in picture coordinates; the driver
// clamps it.
HostMouse HostNextMouse();
// The keys have put the pointer at (x, y): the mouse moves it on from there, without a jump.
void HostPlacePointer(int x, int y);
// A square wave of hz at hostToneLoudness of full scale; 0 silences.
void HostTone(int hz);
constexpr float hostToneLoudness = 0.15f;
void HostDelay(int ms);
uint32_t HostClockSeed();
// The title of the program's window (UTF-8); the headless host records it. Its words are for the
// player alone: what a host needs of the deal comes from HostSetDeal.
void HostSetTitle(const std::string& title);
// The deal just dealt, by its number: the page names it in its address, so that a reload or a
// shared address plays it again; the window and the runner need nothing of it.
void HostSetDeal(uint32_t deal);
// A fatal report, already on standard output, shown where a player sees it: a message box in
// the window, dismissed before the program ends; nothing on the page or without a display.
void HostShowFatal(const std::string& text);
// Safe from any thread: a HostNextMouse waiting for input returns at once, as if input came, or
// the next one does when none is waiting.
void HostWake();
// The game in play kept as text for the next visit, an empty text forgetting it, and what was
// kept: the page keeps it for its address, across a reload; the window and the runner keep none.
void HostKeepGame(const std::string& text);
std::string HostKeptGame();
