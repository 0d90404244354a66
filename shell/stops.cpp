#include "shell/stops.h"

#include <algorithm>

#include "display/layout.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/stops.h"

namespace {

MouseStop At(const Box& area, Point point, bool row = false) {
  return {point.x, point.y, area.left, area.top, area.right, area.bottom, row, area.bottom};
}

// The middle of the part of the area the pointer can reach on the board (x 616 at most) and a
// press there takes, so that EXIT and Continue are reached as by the mouse.
Point Reached(const Box& area, int pressLeft, int pressRight) {
  int left = std::max({area.left, pressLeft, boardLimits.left});
  int right = std::min({area.right, pressRight, boardLimits.right});
  return {(left + right) / 2, (area.top + area.bottom) / 2};
}

Point Reached(const Box& area) { return Reached(area, area.left, area.right); }

// Where a press picks up the column's run, or, with cards in hand, where they would land: the
// hand then holds them just as they lie, or would lie, in the column. The column reaches down
// to the button row; its cards, or the card in hand, only so far.
MouseStop ColumnStop(int n) {
  const Pile& pile = piles[n];
  int slot = dragCount > 0 ? pile.count + 1 : std::max<int>(pile.firstUp, 1);
  int last = dragCount > 0 ? slot : std::max<int>(pile.count, 1);
  Box area{ColumnX(n), 0, ColumnX(n) + cardRight, buttonRowTop - 2};
  MouseStop stop = At(area, {ColumnX(n) + handOffset, SlotY(slot) + handAbove});
  stop.drawnBottom = SlotY(last) + cardBottom;
  return stop;
}

// A rule's box and its line of text right of it, so that the rules lie across the page's width
// as the row below them does.
Box RuleLine(int k) { return {RuleBox(k).left, RuleBox(k).top, screenWidth - 1, RuleBox(k).bottom}; }

Box CardAt(int x, int y) { return {x, y, x + cardRight, y + cardBottom}; }

}  // namespace

void BoardStops() {
  MouseStop stops[mostStops];
  int count = 0;
  for (int n = 1; n <= lastColumn; ++n) stops[count++] = ColumnStop(n);
  stops[count++] = At(stockCard, stockPoint);
  stops[count++] = At(buttonRow[nextButton].box, Centre(buttonRow[nextButton].box));
  stops[count++] = At(wasteCard, wastePoint);
  for (int f = firstFoundation; f <= lastFoundation; ++f) {
    Box card = CardAt(FoundationX(f), foundationY);
    stops[count++] = At(card, Centre(card));
  }
  for (int id = 0; id < rowButtonCount; ++id) {
    const Button& b = buttonRow[id];
    stops[count++] = At(b.box, Reached(b.box, b.pressLeft, b.pressRight), true);
  }
  MouseStops(stops, count);
}

void SettingsStops() {
  MouseStop stops[mostStops];
  int count = 0;
  for (int s = 1; s <= 8; ++s) stops[count++] = At(Swatch(s), Centre(Swatch(s)));
  stops[count++] = At(beepSwitch, Centre(beepSwitch));
  for (int k = 0; k < dealRuleCount; ++k) stops[count++] = At(RuleLine(k), Centre(RuleBox(k)));
  for (const PageBox& b : pageBoxes) stops[count++] = At(b.box, Reached(b.box), true);
  MouseStops(stops, count);
}

void HelpStops() {
  const Box& go = pageBoxes[continueBox].box;
  MouseStop stop = At(go, Reached(go), true);
  MouseStops(&stop, 1);
}
