/*
 * Replays the search's path on a fresh board, writing each move as a game step with its presses
 * counted. Once the path is used up, cards go home one at a time until none fits.
 */
#include "solver/line.h"

#include <bit>

namespace {

int PressesTo(const Layout& layout, Board& b, int pos) {
  int presses = 0;
  while (b.cursor != pos && presses < mostPresses) {
    b.cursor = static_cast<uint8_t>(PressNext(layout.rule, b.stockMask, b.cursor));
    ++presses;
  }
  return presses;
}

SolverMove Step(const Layout& layout, Board& b, const Move& m) {
  // The presses come first, since they put the cursor on the card; the card is then read before
  // ApplyMove takes it away.
  int presses = m.from == wasteSource ? PressesTo(layout, b, m.pos) : 0;
  SolverMove step{static_cast<int8_t>(presses),
                  static_cast<int8_t>(m.from == wasteSource ? 0 : m.from + 1),
                  static_cast<int8_t>(m.to == homeTarget ? 8 : m.to + 1),
                  static_cast<int8_t>(CardId(MovedCard(b, layout, m)))};
  ApplyMove(b, layout, m, false);
  return step;
}

// Nothing is hidden and the stock is empty or all within reach: the lowest card not home is
// always on top of a column or in the stock.
bool HomeOne(const Layout& layout, Board& b, std::vector<SolverMove>& line) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.count[c] == 0) continue;
    int top = b.card[c][b.count[c] - 1];
    // A foundation holding up to 4 takes only the 5 of its suit. Columns are tried before the
    // stock, as their cards need no presses.
    if (b.home[Suit(top)] + 1 != Rank(top)) continue;
    line.push_back(Step(layout, b, Move{static_cast<uint8_t>(c), homeTarget, 0, 0}));
    return true;
  }
  for (uint32_t m = ReachableStock(layout.rule, b.stockMask, b.cursor); m != 0; m &= m - 1) {
    int pos = std::countr_zero(m) + 1;
    int card = layout.stockCard[pos];
    if (b.home[Suit(card)] + 1 != Rank(card)) continue;
    line.push_back(Step(layout, b, Move{wasteSource, homeTarget, static_cast<uint8_t>(pos), 0}));
    return true;
  }
  return false;
}

}  // namespace

std::vector<SolverMove> WinningLine(const SolverPosition& start, const std::vector<Move>& path) {
  Layout layout;
  Board b = BoardFromPosition(start, layout);
  std::vector<SolverMove> line;
  for (const Move& m : path) line.push_back(Step(layout, b, m));
  // Each call that succeeds sends one card home and may uncover the next, so the scan starts
  // afresh; with no card left to send, the loop ends.
  while (HomeOne(layout, b, line)) {
  }
  return line;
}
