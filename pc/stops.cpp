#include "pc/stops.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "pc/graphics.h"

namespace {

MouseStop table[mostStops];
int stopCount = 0;

// An area seen along a heading: "along" grows the way the key points, "across" is the other axis.
struct Span {
  int alongLow, alongHigh, acrossLow, acrossHigh;
};

Span Seen(Heading heading, int left, int top, int right, int bottom) {
  switch (heading) {
    case Heading::right: return {left, right, top, bottom};
    case Heading::left: return {-right, -left, top, bottom};
    case Heading::down: return {top, bottom, left, right};
    default: return {-bottom, -top, left, right};
  }
}

bool Reachable(const MouseStop& s, const PointerLimits& limits) {
  return s.x >= limits.xMin && s.x <= limits.xMax && s.y >= limits.yMin && s.y <= limits.yMax;
}

// The stop whose area holds the point, or -1.
int StopAt(int x, int y) {
  for (int i = 0; i < stopCount; ++i) {
    const MouseStop& s = table[i];
    if (x >= s.left && x <= s.right && y >= s.top && y <= s.bottom) return i;
  }
  return -1;
}

// How far a point lies outside a range; 0 within it.
int Gap(int point, int low, int high) { return std::max({0, low - point, point - high}); }

// Left and right, with nothing level that way, still take a stop this near across (NEXT has
// the waste just above it) before going round the edge; along the row they keep to the row.
constexpr int nearlyLevel = 24;

// The best stop beyond the origin's far edge and wholly before the limit, at most `aside` away
// across: one level with the pointer across the heading first, the nearest along it; then the
// nearest counting the distance across three times. Ties go to the middle nearer across.
int Best(Heading heading, int fromEdge, int before, int across, int self, int farthestAside,
         const PointerLimits& limits) {
  int best = -1;
  bool bestLevel = false;
  long bestScore = 0, bestSide = 0;
  for (int i = 0; i < stopCount; ++i) {
    const MouseStop& s = table[i];
    if (i == self || !Reachable(s, limits)) continue;
    Span to = Seen(heading, s.left, s.top, s.right, s.bottom);
    if (to.alongLow <= fromEdge || to.alongHigh >= before) continue;
    int aside = Gap(across, to.acrossLow, to.acrossHigh);
    bool level = aside == 0;
    if (aside > farthestAside) continue;
    long score = (to.alongLow - fromEdge) + 3L * aside;
    long side = std::labs(static_cast<long>(to.acrossLow + to.acrossHigh) - 2L * across);
    bool better = best < 0 || (level && !bestLevel) ||
                  (level == bestLevel && (score < bestScore || (score == bestScore && side < bestSide)));
    if (!better) continue;
    best = i;
    bestLevel = level;
    bestScore = score;
    bestSide = side;
  }
  return best;
}

}  // namespace

void MouseStops(const MouseStop* stops, int count) {
  stopCount = std::clamp(count, 0, mostStops);
  std::copy(stops, stops + stopCount, table);
}

int GivenStops(const MouseStop*& stops) {
  stops = table;
  return stopCount;
}

// Left and right keep to the stops level with the pointer, as along a row, or nearly level where
// none is; up and down may step aside to the nearest one below or above. With nothing that way
// the search goes round the edge: on from the opposite side, among the stops behind the one the
// pointer is at.
bool StopToward(Heading heading, int x, int y, const PointerLimits& limits, int& toX, int& toY) {
  int self = StopAt(x, y);
  if (self >= 0 && heading == Heading::up && y > table[self].drawnBottom) {
    toX = table[self].x;
    toY = table[self].y;
    return true;
  }
  Span from = self < 0 ? Seen(heading, x, y, x, y)
                       : Seen(heading, table[self].left, table[self].top, table[self].right,
                              table[self].bottom);
  bool sideways = heading == Heading::left || heading == Heading::right;
  int across = sideways ? y : x;
  int aside = sideways ? 0 : INT_MAX;
  int found = Best(heading, from.alongHigh, INT_MAX, across, self, aside, limits);
  if (found < 0 && sideways && (self < 0 || !table[self].row)) {
    found = Best(heading, from.alongHigh, INT_MAX, across, self, nearlyLevel, limits);
  }
  // As if the origin lay a screen further back.
  int extent = sideways ? screenWidth : screenHeight;
  if (found < 0) {
    found = Best(heading, from.alongHigh - extent, from.alongLow, across, self, aside, limits);
  }
  if (found < 0) return false;
  toX = table[found].x;
  toY = table[found].y;
  return true;
}

bool StopAlongRow(bool back, int x, int y, const PointerLimits& limits, int& toX, int& toY) {
  if (stopCount == 0) return false;
  int self = StopAt(x, y);
  int step = back ? -1 : 1;
  int start = self >= 0 && table[self].row ? self : (back ? stopCount : -1);
  for (int k = 1; k <= stopCount; ++k) {
    int i = ((start + step * k) % stopCount + stopCount) % stopCount;
    if (i == self || !table[i].row || !Reachable(table[i], limits)) continue;
    toX = table[i].x;
    toY = table[i].y;
    return true;
  }
  return false;
}
