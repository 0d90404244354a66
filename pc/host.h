// What a host provides: the window (hosts/sdl), the page (hosts/web) and the headless runner
// (hosts/script) each implement all of it. Called only by pc/, but for HostStart, which each
// program's main calls first, HostSetTitle and HostWake, which the shell's title and verdict
// call, and HostKeptGame and HostKeepGame, which the main loop calls. What only the window has (its icon, full screen) stays inside hosts/sdl.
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
void HostTone(int hz);  // 0 silences
void HostDelay(int ms);
uint32_t HostClockSeed();
// The title of the program's window (UTF-8); the headless host records it.
void HostSetTitle(const std::string& title);
// A fatal report, already on standard output, shown where a player sees it: a message box in
// the window, dismissed before the program ends; nothing on the page or without a display.
void HostShowFatal(const std::string& text);
// Safe from any thread: a HostNextMouse waiting for input returns at once, as if input came.
void HostWake();
// The game in play kept as text for the next visit, an empty text forgetting it, and what was
// kept: the page keeps it for its address, across a reload; the window and the runner keep none.
void HostKeepGame(const std::string& text);
std::string HostKeptGame();
