// The mouse driver as the game sees it. Called by the main loop and by every procedure that
// draws with the pointer on the screen; the hosts read the driver state to draw the pointer.
#pragma once
#include <cstdint>

// 16 words of screen mask, then 16 of cursor mask; hot spot column 4, row 2.
extern const uint16_t cursorShape[32];

struct MouseDriver {
  int x = 0, y = 0, buttons = 0;
  int shown = -1;  // show/hide counter: the pointer is drawn while it is 0
  int xMin = 0, yMin = 0, xMax = 639, yMax = 349;
  bool cursorSet = false;
  // The program carries something under the pointer: a host that leaves the pointer out for a
  // finger draws it then, so that what is carried is seen as held.
  bool carrying = false;
  uint32_t version = 0;  // grows when the drawn pointer changes
};
extern MouseDriver mouseDriver;

bool MousePresent();
void MouseReset(int16_t& status, int16_t& buttons);
void MouseShow();
void MouseHide();
// The mouse and the keys (pc/keys.h) together: the buttons either holds, the pointer where the
// last of them put it.
void MousePoll(int16_t& buttons, int16_t& x, int16_t& y);
void MouseLimits(int xMin, int yMin, int xMax, int yMax);
void MouseSetCursor();
void MouseCarrying(bool carrying);
void MouseWaitRelease(int state);

// The driver moving its pointer by itself between polls, as the hardware reports it: clamped.
void MouseFollow(int x, int y);

constexpr int pointerSize = 16;  // the pointer covers a square this many pixels wide
// The top left corner of the pointer's square; false when no pointer is drawn.
bool PointerBox(int& left, int& top);
// The pointer laid over a copy of the picture (colour numbers), as the driver would draw it,
// within the columns left..right and the rows top..bottom.
void DrawPointerOver(uint8_t (*picture)[640], int left = 0, int top = 0, int right = 639,
                     int bottom = 349);
