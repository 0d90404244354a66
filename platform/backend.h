// What a host provides: implemented once in sdl/ (the window) and once in script/ (headless).
// Called only by the platform layer, but for HostWindowIcon, which parvenna's start-up calls, and
// HostSetTitle and HostWake, which the shell's title and verdicts call.
#pragma once
#include <cstdint>
#include <string>

struct HostMouse {
  int x, y, buttons;
};

// First of all, before the settings are read: a closed output pipe must not end the program
// before its exit code; the window also takes the stop signals from here on.
void HostStart();
bool HostMousePresent();
bool HostOpen(std::string& reason);  // enters graphics mode; false with the host's reason
void HostClose();                    // leaves graphics mode and silences the speaker
// The next mouse state: at once when input is pending, otherwise after the next input event or
// frame deadline. Raw position in picture coordinates; the driver clamps it.
HostMouse HostNextMouse();
void HostTone(int hz);  // 0 silences
void HostDelay(int ms);
uint32_t HostClockSeed();
// The picture a window host shows as its icon, width x height RGBA pixels, rows top down; the
// host keeps a copy. Only the window host has it.
void HostWindowIcon(const uint8_t* rgba, int width, int height);
// The title of the program's window (UTF-8); the headless host records it.
void HostSetTitle(const std::string& title);
// A fatal report, already on standard output, shown where a player sees it: a message box in
// the window build, dismissed before the program ends; nothing when there is no display.
void HostShowFatal(const std::string& text);
// Safe from any thread: a HostNextMouse waiting for input returns at once, as if input came.
void HostWake();
