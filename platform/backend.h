// What a host provides: implemented once in sdl/ (the window) and once in script/ (headless).
// Called only by the platform layer.
#pragma once
#include <cstdint>
#include <string>

struct HostMouse {
  int x, y, buttons;
};

bool HostMousePresent();
bool HostOpen(std::string& reason);  // enters graphics mode; false with the host's reason
void HostClose();                    // leaves graphics mode and silences the speaker
// The next mouse state: at once when input is pending, otherwise after the next input event or
// frame deadline. Raw position in picture coordinates; the driver clamps it.
HostMouse HostNextMouse();
void HostTone(int hz);  // 0 silences
void HostDelay(int ms);
uint32_t HostClockSeed();
