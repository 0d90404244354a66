#include "game/stock.h"

#include "display/piles.h"
#include "game/records.h"
#include "game/stock_turn.h"
#include "pc/mouse.h"

void StockBack() { CursorBack(stock, stockPos); }

void NextCard() {
  // A rule the game does not have, which only a hand-edited settings file could give, turns nothing.
  if (dealRule < 0 || dealRule >= dealRuleCount) return;
  if (!TurnStock(stockRules[dealRule], stock, stockPos, passCount)) return;
  DrawPile(stockPile);
  MouseWaitRelease(1);
}
