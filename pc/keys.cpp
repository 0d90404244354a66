#include "pc/keys.h"

namespace {

bool spaceHeld = false;
bool enterHeld = false;
bool shiftHeld = false;

Heading HeadingOf(HostKey key) {
  switch (key) {
    case HostKey::left: return Heading::left;
    case HostKey::right: return Heading::right;
    case HostKey::up: return Heading::up;
    default: return Heading::down;
  }
}

}  // namespace

// Arrows and Tab act as they go down, again at each repeat; the buttons follow their keys. A key
// that finds no other stop leaves everything as it was.
bool KeyChange(HostKey key, bool down, const PointerLimits& limits, int& x, int& y) {
  switch (key) {
    case HostKey::space: spaceHeld = down; return false;
    case HostKey::enter: enterHeld = down; return false;
    case HostKey::shift: shiftHeld = down; return false;
    case HostKey::none: return false;
    default: break;
  }
  if (!down) return false;
  int toX = x, toY = y;
  bool found = key == HostKey::tab ? StopAlongRow(shiftHeld, x, y, limits, toX, toY)
                                   : StopToward(HeadingOf(key), x, y, limits, toX, toY);
  if (!found || (toX == x && toY == y)) return false;
  x = toX;
  y = toY;
  return true;
}

int KeyButtons() { return (spaceHeld ? 1 : 0) | (enterHeld ? 2 : 0); }

void KeysReleased() { spaceHeld = enterHeld = shiftHeld = false; }
