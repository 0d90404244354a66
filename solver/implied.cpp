/*
 * Replays solver answers on a Board to learn about further positions. PositionsAlong turns each
 * step of a line back into a Move, applies it and converts the board to a SolverPosition after
 * every change. TurnsReach presses through the stock and leaves the cards alone.
 */
#include "solver/implied.h"

#include "solver/board.h"
#include "solver/moves.h"

namespace {

SolverPosition PositionOf(const Board& b, const Layout& layout) {
  SolverPosition p;
  p.rule = layout.rule;
  p.columns = layout.columns;
  for (int c = 0; c < layout.columns; ++c) {
    p.column[c].count = static_cast<int8_t>(b.count[c]);
    p.column[c].faceDown = static_cast<int8_t>(b.down[c]);
    for (int j = 0; j < b.count[c]; ++j) p.column[c].card[j] = static_cast<int8_t>(CardId(b.card[c][j]));
  }
  for (int s = 0; s < 4; ++s) p.home[s] = static_cast<int8_t>(b.home[s]);
  // Slot k keeps its place when its card is gone: bit 4 clear gives stock[5] = 0, and later cards
  // do not shift down.
  for (int k = 1; k <= solverStockSize; ++k) {
    bool present = (b.stockMask & (1u << (k - 1))) != 0;
    p.stock[k] = static_cast<int8_t>(present ? CardId(layout.stockCard[k]) : 0);
  }
  p.stockPos = b.cursor;
  return p;
}

// The line's step as a move of the search, false when it does not fit the board.
bool MoveOf(const Board& b, const Layout& layout, const SolverMove& step, Move& m) {
  bool fromWaste = step.from == 0;
  // Testing the cursor for 0 first also keeps the shift below from being by -1.
  if (fromWaste && (b.cursor == 0 || (b.stockMask & (1u << (b.cursor - 1))) == 0)) return false;
  if (!fromWaste && (step.from > layout.columns || b.count[step.from - 1] == 0)) return false;
  if (step.to != 8 && step.to > layout.columns) return false;
  // Steps count columns from 1, with 0 for the waste; moves count from 0, so a step from 3 to 8
  // becomes column 2 to homeTarget.
  m = Move{static_cast<uint8_t>(fromWaste ? wasteSource : step.from - 1),
           static_cast<uint8_t>(step.to == 8 ? homeTarget : step.to - 1),
           static_cast<uint8_t>(fromWaste ? b.cursor : 0), 0};
  return CardId(MovedCard(b, layout, m)) == step.card;
}

}  // namespace

std::vector<SolverPosition> PositionsAlong(const SolverPosition& start, const std::vector<SolverMove>& line) {
  Layout layout;
  Board b = BoardFromPosition(start, layout);
  std::vector<SolverPosition> along;
  for (const SolverMove& step : line) {
    for (int press = 0; press < step.presses; ++press) {
      b.cursor = static_cast<uint8_t>(PressNext(layout.rule, b.stockMask, b.cursor));
      along.push_back(PositionOf(b, layout));
    }
    Move m;
    // A step that does not fit ends the replay, but the positions before it, its own presses
    // included, are kept.
    if (!MoveOf(b, layout, step, m)) break;
    ApplyMove(b, layout, m, false);
    along.push_back(PositionOf(b, layout));
  }
  return along;
}

bool TurnsReach(const SolverPosition& from, int to) {
  Layout layout;
  Board b = BoardFromPosition(from, layout);
  int cursor = b.cursor;
  // The test comes before the press, so a cursor already at `to` needs none, and the bound ends
  // the loop when `to` never comes up.
  for (int press = 0; press <= mostPresses; ++press) {
    if (cursor == to) return true;
    cursor = PressNext(layout.rule, b.stockMask, cursor);
  }
  return false;
}
