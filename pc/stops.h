// The places the keys can put the pointer, as the program gives them for the screen it shows,
// and the one an arrow or Tab leads to. The program calls MouseStops whenever its screen may
// have changed; the keyboard (pc/keys.cpp) asks for the way on.
#pragma once

struct MouseStop {
  int x, y;                         // where the pointer goes, its hot spot
  int left, top, right, bottom;     // what the stop stands for, corners included: arrows measure
                                    // from it, and a pointer within it counts as at the stop
  bool row;                         // one of the row that Tab and Shift+Tab go through
  int drawnBottom;                  // the last line of what is drawn there (a column's cards):
                                    // below it the area is bare table, from which Up comes back
};

constexpr int mostStops = 32;

// Copies the table; beyond mostStops stops are left out.
void MouseStops(const MouseStop* stops, int count);
// The table as last given, for a host that aims touches at the stops; returns its length.
int GivenStops(const MouseStop*& stops);

enum class Heading { left, right, up, down };

// Where the pointer may go: the stops outside count for nothing.
struct PointerLimits {
  int xMin, yMin, xMax, yMax;
};

// The nearest stop that way from the pointer at (x, y), wrapping round the screen's edges;
// false when there is none but the one it is at. From the bare table of a stop's area Up goes
// to the stop itself.
bool StopToward(Heading heading, int x, int y, const PointerLimits& limits, int& toX, int& toY);
// The next stop of the row after the one the pointer is at (the previous one when back); from
// elsewhere the first of the row (the last when back).
bool StopAlongRow(bool back, int x, int y, const PointerLimits& limits, int& toX, int& toY);
