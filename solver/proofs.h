// What a proofs object holds: the table of lost positions and the cards its keys stand for.
// Used by the search at its start.
#pragma once
#include "solver/board.h"
#include "solver/lost_table.h"
#include "solver/solver.h"

struct SolverProofs::Held {
  explicit Held(uint64_t maxBytes) : lost(maxBytes) {}
  LostTable lost;
  bool bound = false;
  SolverStockRule rule;
  int columns = 0;
  uint8_t down[solverColumns] = {};  // the most face-down cards seen in each column
  uint8_t downCard[solverColumns][maxColumnCards] = {};
  uint8_t stockCard[solverStockSize + 1] = {};  // 0 where no position seen had a card
};

// Readies the proofs for a search from this board: they are kept when they hold for it, and
// emptied first otherwise.
void BindProofs(SolverProofs::Held& held, const Board& b, const Layout& layout);
