// Where the picture changed since a host last took it, in square tiles. Marked by the drawing
// operations, palette changes and the page copy; taken by hosts/common/dirty when a host presents.
#pragma once
#include <vector>

// Changes are kept in square tiles of this many pixels, so a busy frame stays a short list.
constexpr int dirtyTile = 8;

struct DirtyRect {
  int x, y, w, h;
};

void MarkDirty(int x1, int y1, int x2, int y2);  // inclusive corners in any order, clipped
void MarkAllDirty();

bool AnyTileDirty();
// The marked tiles as disjoint rectangles in picture pixels, top to bottom; clears the marks.
std::vector<DirtyRect> TakeDirtyTiles();
