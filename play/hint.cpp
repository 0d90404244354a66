#include "play/hint.h"

#include "display/layout.h"
#include "game/beep.h"
#include "game/foundation.h"
#include "game/records.h"
#include "game/rules.h"
#include "play/drag.h"

// The run headed by the column's first face-up card; a king already in slot 1 has nowhere better.
static void TryColumn(int col, bool& found) {
  const Pile& pile = piles[col];
  if (pile.firstUp <= 0) return;
  int16_t suit, rank, colour, ref;
  LookupCard(pile.slot[pile.firstUp].card, suit, rank, colour, ref);
  if (pile.firstUp == 1 && rank == king) return;
  TryHintFor(col, rank, colour, ColumnPoint(col).x, ColumnPoint(col).y, found);
}

static void TryWaste(bool& found) {
  if (!WasteShowsCard()) return;
  int16_t suit, rank, colour, ref;
  LookupCard(stock[stockPos], suit, rank, colour, ref);
  TryHintFor(13, rank, colour, wastePoint.x, wastePoint.y, found);
}

void Hint(bool quiet, bool& found) {
  bool moved = false;
  for (int col = lastColumn; col >= 1 && !moved; --col) TryColumn(col, moved);
  if (!moved) TryWaste(moved);
  for (int f = firstFoundation; f <= lastFoundation && !moved; ++f) FillFoundation(f, moved);
  if (moved) {
    hintUsed = true;
  } else if (!quiet) {
    Beep();
  }
  found = moved;
}

// Unlike a drop, the hint never puts an ace onto a column: the ace's place is home.
static bool Fits(int target, int rank, int colour) { return ColumnTakes(piles[target], rank, colour) && rank > 1; }

void TryHintFor(int fromPile, int rank, int colour, int pickX, int pickY, bool& found) {
  for (int target = 1; target <= lastColumn && !found; ++target) {
    if (target == fromPile || !Fits(target, rank, colour)) continue;
    StartDrag(pickX, pickY);
    Drop(ColumnPoint(target).x, ColumnPoint(target).y);
    found = true;
  }
}
