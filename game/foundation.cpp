/*
 * Moves cards from the waste and the column tops to the foundations, one at a time or until
 * nothing fits. ToFoundation works from screen coordinates, so AutoPlay and FillFoundation pass it
 * the fixed points of the piles, as if they had been pressed. It only adds to moves; both callers
 * zero their counter first and read it to learn whether a card went. Records change before the
 * redraw that reads them.
 */
#include "game/foundation.h"

#include "display/cards.h"
#include "display/layout.h"
#include "display/piles.h"
#include "game/records.h"
#include "game/rules.h"
#include "game/stock.h"
#include "pc/mouse.h"

static CardRef TopOfColumn(int col) {
  const Pile& pile = piles[col];
  return pile.count > 0 ? pile.slot[pile.count].card : 0;
}

static void PutOnFoundation(int f, CardRef card) {
  Pile& foundation = piles[f];
  ++foundation.firstUp;
  foundation.slot[foundation.firstUp].card = card;
}

static void WasteToFoundation(int16_t& moves) {
  int f = TakingFoundation(stock[stockPos]);
  if (f == 0) return;
  PutOnFoundation(f, stock[stockPos]);
  stock[stockPos] = 0;
  --stock[0];
  // Follows the decrement because StockBack leaves the cursor alone once stock[0] is 0; otherwise
  // it steps to the nearest earlier card, or to 0.
  StockBack();
  DrawPile(stockPile);
  DrawPile(f);
  ++moves;
}

static void ColumnToFoundation(int col, int16_t& moves) {
  int f = TakingFoundation(TopOfColumn(col));
  if (f == 0) return;
  Pile& pile = piles[col];
  PutOnFoundation(f, pile.slot[pile.count].card);
  pile.slot[pile.count] = PileSlot{0, faceEmpty};
  --pile.count;
  // Taking the last face-up card exposes the one beneath: count 3 with firstUp 3 becomes 2 and 2,
  // and slot 2 turns up. From 1 and 1 both reach 0, leaving no card to turn.
  if (pile.count < pile.firstUp) {
    --pile.firstUp;
    if (pile.firstUp > 0) pile.slot[pile.firstUp].face = faceUp;
  }
  // The blank cuts off the new top card's lower part, which DrawTopCard then repaints.
  MouseHide();
  DrawEmpty(ColumnX(col), SlotY(pile.count + 1));
  MouseShow();
  DrawTopCard(col);
  DrawPile(f);
  ++moves;
}

void ToFoundation(int x, int y, int16_t& moves) {
  if (Inside(wasteHomeReach, x, y) && WasteShowsCard()) WasteToFoundation(moves);
  int col = PileUnder(x);
  if (col <= lastColumn && piles[col].count > 0) ColumnToFoundation(col, moves);
  WinTest();
}

void AutoPlay() {
  int16_t moved;
  // A move can make room for a card on a pile already tried, so the rounds repeat until one moves
  // nothing.
  do {
    moved = 0;
    for (int col = 1; col <= lastColumn; ++col) ToFoundation(ColumnPoint(col).x, ColumnPoint(col).y, moved);
    ToFoundation(wastePoint.x, wastePoint.y, moved);
  } while (moved != 0);
}

void FillFoundation(int f, bool& found) {
  int16_t moved = 0;
  for (int col = 1; col <= lastColumn && moved == 0; ++col) {
    // Checked beforehand because ToFoundation picks the foundation by the card's suit and knows
    // nothing of f.
    if (TakingFoundation(TopOfColumn(col)) == f) ToFoundation(ColumnPoint(col).x, ColumnPoint(col).y, moved);
  }
  if (moved == 0 && WasteShowsCard() && TakingFoundation(stock[stockPos]) == f) {
    ToFoundation(wastePoint.x, wastePoint.y, moved);
  }
  if (moved == 0) return;
  found = true;
  MouseWaitRelease(1);
}

void WinTest() {
  for (int f = firstFoundation; f <= lastFoundation; ++f) {
    if (piles[f].firstUp != fullFoundation) return;
  }
  gameWon = true;
}
