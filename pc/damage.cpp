/*
 * Tracks changed parts of the picture as a grid of flags, one per tile. MarkDirty sets the flags
 * under a rectangle, and TakeDirtyTiles gathers them into rectangles in tile units, scales those
 * to pixels and clears the grid. A separate flag lets a call with nothing marked skip the scan.
 */
#include "pc/damage.h"

#include <algorithm>
#include <cstring>

#include "pc/picture_size.h"

namespace {

// Rounded up so a partial last tile counts: 350 rows need 44 tiles, the last only 6 pixels high.
constexpr int tilesAcross = (screenWidth + dirtyTile - 1) / dirtyTile;
constexpr int tilesDown = (screenHeight + dirtyTile - 1) / dirtyTile;

bool tiles[tilesDown][tilesAcross];
bool anyTile = false;

// A run of marked tiles continues the rectangle above it when it spans the same columns.
void AddRun(std::vector<DirtyRect>& rects, int row, int first, int end) {
  for (DirtyRect& r : rects) {
    // The bottom must touch this row, so a gap starts a new rectangle.
    if (r.x == first && r.w == end - first && r.y + r.h == row) {
      ++r.h;
      return;
    }
  }
  rects.push_back({first, row, end - first, 1});
}

// The marked tiles as rectangles of tiles.
std::vector<DirtyRect> MarkedTiles() {
  std::vector<DirtyRect> rects;
  for (int row = 0; row < tilesDown; ++row) {
    for (int col = 0; col < tilesAcross;) {
      if (!tiles[row][col]) {
        ++col;
        continue;
      }
      int end = col;
      while (end < tilesAcross && tiles[row][end]) ++end;
      AddRun(rects, row, col, end);
      col = end;
    }
  }
  return rects;
}

DirtyRect InPixels(const DirtyRect& t) {
  int x = t.x * dirtyTile, y = t.y * dirtyTile;
  // Tiles overhanging the picture are trimmed, so a host never reads past its edge.
  return {x, y, std::min(t.w * dirtyTile, screenWidth - x), std::min(t.h * dirtyTile, screenHeight - y)};
}

}  // namespace

void MarkDirty(int x1, int y1, int x2, int y2) {
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), screenWidth - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), screenHeight - 1);
  // A rectangle wholly outside crosses over when clipped: x 700 to 710 gives left 700, right 639.
  if (left > right || top > bottom) return;
  for (int row = top / dirtyTile; row <= bottom / dirtyTile; ++row) {
    std::fill(&tiles[row][left / dirtyTile], &tiles[row][right / dirtyTile] + 1, true);
  }
  anyTile = true;
}

void MarkAllDirty() { MarkDirty(0, 0, screenWidth - 1, screenHeight - 1); }

bool AnyTileDirty() { return anyTile; }

std::vector<DirtyRect> TakeDirtyTiles() {
  if (!anyTile) return {};
  std::vector<DirtyRect> rects = MarkedTiles();
  for (DirtyRect& r : rects) r = InPixels(r);
  std::memset(tiles, 0, sizeof tiles);
  anyTile = false;
  return rects;
}
