/*
 * Splits a SolverPosition into a Board, which holds what moves change, and a Layout, which keeps
 * the rule and the stock's cards by position.
 */
#include "solver/board.h"

#include <bit>

Board BoardFromPosition(const SolverPosition& p, Layout& layout) {
  layout.rule = p.rule;
  layout.columns = p.columns;
  Board b{};
  for (int c = 0; c < p.columns; ++c) {
    const SolverColumn& column = p.column[c];
    b.count[c] = static_cast<uint8_t>(column.count);
    b.down[c] = static_cast<uint8_t>(column.faceDown);
    for (int j = 0; j < column.count; ++j) b.card[c][j] = CardCode(column.card[j]);
  }
  for (int s = 0; s < 4; ++s) b.home[s] = static_cast<uint8_t>(p.home[s]);
  for (int k = 1; k <= solverStockSize; ++k) {
    layout.stockCard[k] = CardCode(p.stock[k]);
    // Position k has bit k - 1: a card at position 3 sets the value 4.
    if (p.stock[k] != 0) b.stockMask |= 1u << (k - 1);
  }
  b.cursor = static_cast<uint8_t>(p.stockPos);
  return b;
}

uint64_t StockCards(const Layout& layout, uint32_t positions) {
  uint64_t cards = 0;
  // Each round drops the lowest set bit; mask 5 yields positions 1 and 3.
  for (uint32_t m = positions; m != 0; m &= m - 1) cards |= CardBit(layout.stockCard[std::countr_zero(m) + 1]);
  return cards;
}
