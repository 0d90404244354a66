#include "game/stock_turn.h"

namespace {

bool ShowsCard(const int16_t (&cards)[53], int cursor) { return cursor > 0 && cards[cursor] != 0; }

// One card at a time with unlimited passes goes from the last card straight on to the first, in
// the same step, and counts the pass; any other rule stops on the last card.
bool Wraps(const StockRule& rule) { return rule.turned == 1 && rule.unlimitedPasses; }

void Forward(const StockRule& rule, const int16_t (&cards)[53], int16_t& cursor, int16_t& passes) {
  if (cards[0] == 0) return;
  // A lone card already on the waste is never turned again, so no pass is counted for it.
  if (cards[0] == 1 && ShowsCard(cards, cursor)) return;
  do {
    ++cursor;
    if (cursor > 24) {
      if (Wraps(rule)) {
        cursor = 1;
        ++passes;
      } else {
        CursorBack(cards, cursor);
      }
    }
  } while (cards[cursor] == 0);
}

void ForwardBy(const StockRule& rule, const int16_t (&cards)[53], int16_t& cursor, int16_t& passes) {
  for (int step = 0; step < rule.turned; ++step) Forward(rule, cards, cursor, passes);
}

}  // namespace

void CursorBack(const int16_t (&cards)[53], int16_t& cursor) {
  // With nothing left the cursor keeps naming the hole of the last card taken.
  if (cards[0] == 0) return;
  do {
    --cursor;
  } while (cursor > 0 && cards[cursor] == 0);
}

bool TurnStock(const StockRule& rule, const int16_t (&cards)[53], int16_t& cursor, int16_t& passes) {
  if (!rule.unlimitedPasses && cursor >= 24) return false;
  int16_t before = cursor;
  ForwardBy(rule, cards, cursor, passes);
  // Several cards a press with unlimited passes: a press that cannot move the cursor starts the
  // turn again from the top of the stock.
  if (rule.unlimitedPasses && !Wraps(rule) && cursor == before) {
    cursor = 0;
    ForwardBy(rule, cards, cursor, passes);
  }
  return true;
}
