// Small positions built by hand for the solver's tests: cards by suit and rank, columns of
// face-down and face-up cards, the foundations and the stock.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/solver_position.h"
#include "solver/solver.h"

inline int H(int rank) { return rank; }
inline int D(int rank) { return 13 + rank; }
inline int C(int rank) { return 26 + rank; }
inline int S(int rank) { return 39 + rank; }

struct Column {
  std::vector<int> down, up;
};

struct Homes {
  int8_t hearts, diamonds, clubs, spades;
};

inline SolverPosition Position(SolverStockRule rule, Homes homes, const std::vector<Column>& columns,
                               const std::vector<int>& stock, int cursor) {
  SolverPosition p;
  p.rule = rule;
  p.columns = static_cast<int>(columns.size());
  for (size_t c = 0; c < columns.size(); ++c) {
    SolverColumn& column = p.column[c];
    for (int card : columns[c].down) column.card[column.count++] = static_cast<int8_t>(card);
    column.faceDown = column.count;
    for (int card : columns[c].up) column.card[column.count++] = static_cast<int8_t>(card);
  }
  int8_t home[4] = {homes.hearts, homes.diamonds, homes.clubs, homes.spades};
  std::copy(home, home + 4, p.home);
  for (size_t k = 0; k < stock.size(); ++k) p.stock[k + 1] = static_cast<int8_t>(stock[k]);
  p.stockPos = cursor;
  return p;
}

// The same under the game's rule of this number.
inline SolverPosition Position(int rule, Homes homes, const std::vector<Column>& columns,
                               const std::vector<int>& stock, int cursor) {
  return Position(SolverRule(rule), homes, columns, stock, cursor);
}
