// The places of the picture that changed since a backend last showed them. Marked by the drawing
// operations, the page copy and the mouse driver; taken by a backend each time it presents.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

// Changes are kept in square tiles of this many pixels, so a busy frame stays a short list.
constexpr int dirtyTile = 8;

struct DirtyRect {
  int x, y, w, h;  // picture pixels
};

void MarkDirty(int x1, int y1, int x2, int y2);  // inclusive corners in any order, clipped
void MarkAllDirty();

// The picture as it is to be shown: colour numbers with the pointer laid over.
extern uint8_t shownPicture[screenHeight][screenWidth];

// True when TakeDirty would return something.
bool AnyDirty();
// Brings shownPicture up to date and returns where it changed since the last call, the pointer's
// old and new places included: disjoint rectangles, top to bottom; empty when nothing changed.
std::vector<DirtyRect> TakeDirty();
