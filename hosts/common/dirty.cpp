#include "hosts/common/dirty.h"

#include <cstring>

#include "pc/mouse.h"

uint8_t shownPicture[screenHeight][screenWidth];

namespace {

struct PointerPlace {
  bool drawn = false;
  int left = 0, top = 0;
  bool operator==(const PointerPlace&) const = default;
};

PointerPlace pointerShown;  // where shownPicture holds the pointer
uint32_t pointerVersionShown = ~0u;

PointerPlace PointerNow() {
  PointerPlace place;
  place.drawn = PointerBox(place.left, place.top);
  return place;
}

void MarkPointer(const PointerPlace& place) {
  if (!place.drawn) return;
  MarkDirty(place.left, place.top, place.left + pointerSize - 1, place.top + pointerSize - 1);
}

void Compose(const DirtyRect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) std::memcpy(&shownPicture[y][r.x], &screen[y][r.x], r.w);
  DrawPointerOver(shownPicture, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

// The driver's version says when the pointer may have moved, so a host idling between frames
// does not work out the pointer's place each time it asks.
bool PointerMoved() {
  return mouseDriver.version != pointerVersionShown && PointerNow() != pointerShown;
}

}  // namespace

bool AnyDirty() { return AnyTileDirty() || PointerMoved(); }

std::vector<DirtyRect> TakeDirty() {
  PointerPlace now = PointerNow();
  pointerVersionShown = mouseDriver.version;
  if (now != pointerShown) {
    MarkPointer(pointerShown);
    MarkPointer(now);
    pointerShown = now;
  }
  std::vector<DirtyRect> rects = TakeDirtyTiles();
  for (const DirtyRect& r : rects) Compose(r);
  return rects;
}
