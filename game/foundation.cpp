#include "game/foundation.h"

#include "display/cards.h"
#include "display/piles.h"
#include "game/records.h"
#include "game/stock.h"
#include "pc/mouse.h"

static bool WasteHoldsCard() { return stockPos > 0 && stock[stockPos] != 0; }

static CardRef TopOfColumn(int col) {
  const Pile& pile = piles[col];
  return pile.count > 0 ? pile.slot[pile.count].card : 0;
}

// The foundation that takes this card now, or 0 when it is not the next of its suit.
static int TakingFoundation(CardRef card) {
  int16_t suit, rank, colour, ref;
  LookupCard(card, suit, rank, colour, ref);
  if (suit == 0 || piles[7 + suit].firstUp + 1 != rank) return 0;
  return 7 + suit;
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
  StockBack();
  DrawPile(12);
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
  if (pile.count < pile.firstUp) {
    --pile.firstUp;
    if (pile.firstUp > 0) pile.slot[pile.firstUp].face = faceUp;
  }
  // The blank cuts off the new top card's lower part, which DrawTopCard then repaints.
  MouseHide();
  DrawEmpty((col - 1) * 55, pile.count * 12);
  MouseShow();
  DrawTopCard(col);
  DrawPile(f);
  ++moves;
}

void ToFoundation(int x, int y, int16_t& moves) {
  if (x > 500 && x < 550 && y < 70 && WasteHoldsCard()) WasteToFoundation(moves);
  int col = x / 55 + 1;
  if (col < 8 && piles[col].count > 0) ColumnToFoundation(col, moves);
  WinTest();
}

void AutoPlay() {
  int16_t moved;
  do {
    moved = 0;
    for (int col = 1; col <= 7; ++col) ToFoundation((col - 1) * 55, 20, moved);
    ToFoundation(520, 20, moved);
  } while (moved != 0);
}

void FillFoundation(int f, bool& found) {
  int16_t moved = 0;
  for (int col = 1; col <= 7 && moved == 0; ++col) {
    if (TakingFoundation(TopOfColumn(col)) == f) ToFoundation((col - 1) * 55, 20, moved);
  }
  if (moved == 0 && WasteHoldsCard() && TakingFoundation(stock[stockPos]) == f) {
    ToFoundation(520, 20, moved);
  }
  if (moved == 0) return;
  found = true;
  MouseWaitRelease(1);
}

void WinTest() {
  for (int f = 8; f <= 11; ++f) {
    if (piles[f].firstUp != 13) return;
  }
  gameWon = true;
}
