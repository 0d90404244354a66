#include "game/stock.h"

#include "display/piles.h"
#include "game/records.h"
#include "game/rules.h"
#include "pc/mouse.h"

void StockBack() {
  // With nothing left the cursor keeps naming the hole of the last card taken.
  if (stock[0] == 0) return;
  do {
    --stockPos;
  } while (stockPos > 0 && stock[stockPos] == 0);
}

void StockForward() {
  if (stock[0] == 0) return;
  // A lone card already on the waste is never turned again, so no pass is counted for it.
  if (stock[0] == 1 && WasteShowsCard()) return;
  do {
    ++stockPos;
    if (stockPos > 24) {
      if (dealRule == dealOneCard) {
        stockPos = 1;
        ++passCount;
      } else {
        StockBack();
      }
    }
  } while (stock[stockPos] == 0);
}

static void ForwardThree() {
  for (int step = 0; step < 3; ++step) StockForward();
}

// Every third card; a press that cannot move the cursor starts the turn again from the top.
static void TurnThree() {
  int16_t before = stockPos;
  ForwardThree();
  if (stockPos != before) return;
  stockPos = 0;
  ForwardThree();
}

void NextCard() {
  if (dealRule == dealOneCard) {
    StockForward();
  } else if (dealRule == dealOnceThrough) {
    if (stockPos >= 24) return;
    StockForward();
  } else if (dealRule == dealEveryThird) {
    TurnThree();
  } else {
    return;
  }
  DrawPile(stockPile);
  MouseWaitRelease(1);
}
