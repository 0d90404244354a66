#include "pc/mouse.h"

#include <algorithm>

#include "pc/host.h"
#include "pc/keys.h"

// A pointing hand with the index finger up.
const uint16_t cursorShape[32] = {
    0xE3FF, 0xC1FF, 0xC1FF, 0xC1FF, 0xC1FF, 0xC07F, 0xC00F, 0x8001,
    0x0000, 0x0000, 0x8000, 0x8000, 0x8000, 0xC000, 0xC000, 0xE001,
    0x0000, 0x1800, 0x1800, 0x1800, 0x1800, 0x1800, 0x1B00, 0x1B60,
    0xDB6C, 0x7B6C, 0x3FEC, 0x3FFC, 0x3FFC, 0x1FFC, 0x1FFC, 0x0FF8,
};
constexpr int hotSpotX = 4;
constexpr int hotSpotY = 2;

MouseDriver mouseDriver;

static void Clamp() {
  mouseDriver.x = std::clamp(mouseDriver.x, mouseDriver.xMin, mouseDriver.xMax);
  mouseDriver.y = std::clamp(mouseDriver.y, mouseDriver.yMin, mouseDriver.yMax);
}

// A raw position outside the limits counts as the clamped one, so a pointer resting outside
// them changes nothing.
void MouseFollow(int x, int y) {
  int oldX = mouseDriver.x, oldY = mouseDriver.y;
  mouseDriver.x = x;
  mouseDriver.y = y;
  Clamp();
  if (mouseDriver.x != oldX || mouseDriver.y != oldY) ++mouseDriver.version;
}

bool MousePresent() { return HostMousePresent(); }

// The version goes on growing, so that a host never takes the reset pointer for the one shown.
void MouseReset(int16_t& status, int16_t& buttons) {
  uint32_t version = mouseDriver.version;
  mouseDriver = MouseDriver{};
  mouseDriver.version = version + 1;
  KeysReleased();
  mouseDriver.x = 320;
  mouseDriver.y = 175;
  status = -1;  // a driver is installed
  buttons = 2;
}

void MouseShow() {
  if (mouseDriver.shown < 0) ++mouseDriver.shown;
  ++mouseDriver.version;
}

void MouseHide() {
  --mouseDriver.shown;
  ++mouseDriver.version;
}

// The keys move the pointer only between stops within the limits, so it needs no clamping.
static void KeyMove(HostKey key, bool down) {
  PointerLimits limits{mouseDriver.xMin, mouseDriver.yMin, mouseDriver.xMax, mouseDriver.yMax};
  if (!KeyChange(key, down, limits, mouseDriver.x, mouseDriver.y)) return;
  ++mouseDriver.version;
  HostPlacePointer(mouseDriver.x, mouseDriver.y);
}

void MousePoll(int16_t& buttons, int16_t& x, int16_t& y) {
  HostMouse host = HostNextMouse();
  // The last of the mouse and the keys to move the pointer places it.
  if (host.key == HostKey::none) {
    MouseFollow(host.x, host.y);
  } else {
    KeyMove(host.key, host.down);
  }
  mouseDriver.buttons = host.buttons | KeyButtons();
  buttons = static_cast<int16_t>(mouseDriver.buttons);
  x = static_cast<int16_t>(mouseDriver.x);
  y = static_cast<int16_t>(mouseDriver.y);
}

void MouseLimits(int xMin, int yMin, int xMax, int yMax) {
  mouseDriver.xMin = std::min(xMin, xMax);
  mouseDriver.xMax = std::max(xMin, xMax);
  mouseDriver.yMin = std::min(yMin, yMax);
  mouseDriver.yMax = std::max(yMin, yMax);
  Clamp();
  ++mouseDriver.version;
}

void MouseSetCursor() {
  mouseDriver.cursorSet = true;
  ++mouseDriver.version;
}

void MouseCarrying(bool carrying) { mouseDriver.carrying = carrying; }

void MouseWaitRelease(int state) {
  int16_t buttons = 0;
  int16_t x = 0;
  int16_t y = 0;
  do {
    MousePoll(buttons, x, y);
  } while (buttons == state);
}

bool PointerBox(int& left, int& top) {
  left = mouseDriver.x - hotSpotX;
  top = mouseDriver.y - hotSpotY;
  return mouseDriver.shown == 0 && mouseDriver.cursorSet;
}

void DrawPointerOver(uint8_t (*picture)[640], int left, int top, int right, int bottom) {
  int boxLeft = 0, boxTop = 0;
  if (!PointerBox(boxLeft, boxTop)) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, 639);
  bottom = std::min(bottom, 349);
  for (int row = 0; row < pointerSize; ++row) {
    int y = boxTop + row;
    if (y < top || y > bottom) continue;
    for (int col = 0; col < pointerSize; ++col) {
      int x = boxLeft + col;
      if (x < left || x > right) continue;
      uint16_t bit = 0x8000 >> col;
      uint8_t pixel = picture[y][x];
      if (!(cursorShape[row] & bit)) pixel = 0;
      if (cursorShape[16 + row] & bit) pixel ^= 0x0F;
      picture[y][x] = pixel;
    }
  }
}
