#include "display/piles.h"

#include <string>

#include "display/cards.h"
#include "display/layout.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"

namespace {

constexpr int maxColumnCards = 19;  // six backs under a king-to-ace run
constexpr int counterColour = 7;
constexpr int backColour = 1;
constexpr int shownX = 10;  // SHOW lays each hidden face this far right of its back
constexpr int shownY = 2;   // and this far down

// Right-aligned in two characters; the text never grows past three, so a longer number keeps
// its first three digits.
std::string Counter(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 1, ' ');
  return text.substr(0, 3);
}

void DrawCounters(int turned, int toTurn) {
  SetColor(counterColour);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  if (passCount > 0) OutTextXY(counterX, passY, Counter(passCount));
  if (showCounts) {
    OutTextXY(counterX, totalY, Counter(turned + toTurn));
    OutTextXY(counterX, wasteCountY, Counter(turned));
  }
}

void DrawStockAndWaste() {
  int turned = 0;
  int toTurn = 0;
  for (int k = 1; k <= 24; ++k) {
    if (stock[k] != 0) ++(k <= stockPos ? turned : toTurn);
  }
  if (stock[0] == 0) {
    // Only the last waste card can still be on the screen; the stock keeps its last picture.
    SetFillStyle(SolidFill, bgIndex);
    FloodFill(wasteX + 2, stockY + 2, bgIndex);
    return;
  }
  if (toTurn > 0) {
    DrawBack(stockX, stockY, backColour);
  } else {
    DrawEmpty(stockX, stockY);
  }
  if (stockPos > 0) {
    DrawCard(stock[stockPos], wasteX, stockY, false);
  } else {
    DrawEmpty(wasteX, stockY);
  }
  DrawCounters(turned, toTurn);
}

// Clears everything the tallest column could have covered, so a shorter column never leaves
// remnants of an earlier, longer one.
void DrawColumn(int n) {
  int x = ColumnX(n);
  SetFillStyle(SolidFill, bgIndex);
  Bar(x, 0, x + cardRight, SlotY(maxColumnCards) + cardBottom);
  const Pile& pile = piles[n];
  for (int j = 1; j <= pile.count; ++j) {
    const PileSlot& slot = pile.slot[j];
    if (slot.face == faceUp) DrawCard(slot.card, x, SlotY(j), false);
    if (slot.face == faceDown) DrawBack(x, SlotY(j), backColour);
  }
}

void DrawFoundation(int n) {
  int x = FoundationX(n);
  const Pile& pile = piles[n];
  if (pile.firstUp != 0) {
    DrawCard(pile.slot[pile.firstUp].card, x, foundationY, false);
  } else {
    DrawCard(n - lastColumn, x, foundationY, true);
  }
}

}  // namespace

void DrawPile(int n) {
  MouseHide();
  if (n >= 1 && n <= lastColumn) DrawColumn(n);
  if (n >= firstFoundation && n <= lastFoundation) DrawFoundation(n);
  if (n == stockPile) DrawStockAndWaste();
  MouseShow();
}

void DrawTopCard(int n) {
  MouseHide();
  int count = n >= 1 && n <= lastColumn ? piles[n].count : 0;
  if (count > 0) DrawCard(piles[n].slot[count].card, ColumnX(n), SlotY(count), false);
  MouseShow();
}

void ShowHidden() {
  MouseHide();
  for (int i = 1; i <= lastColumn; ++i) {
    const Pile& pile = piles[i];
    for (int j = 1; j <= pile.count; ++j) {
      if (pile.slot[j].face == faceDown) {
        DrawCard(pile.slot[j].card, ColumnX(i) + shownX, SlotY(j) + shownY, false);
      }
    }
  }
  // Only INFO, RULES, SHUFFLE and EXIT lie in this part of the button row.
  MouseLimits(showLimits.left, showLimits.top, showLimits.right, showLimits.bottom);
  MouseShow();
}
