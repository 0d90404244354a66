// The records as a solver position, the game's dealing rule as the solver's description of it.
// Called by the title after every move, by the search for winnable deals and by parvenna-solve
// for the deals it is asked about; SamePosition by the verdicts of the window and of the page, to
// answer a position met before at once.
#pragma once
#include <cstdint>

#include "solver/solver.h"

// The dealing rule of this number, as the solver describes a rule: by what it is.
SolverStockRule SolverRule(int rule);
// Cards in hand are counted back where they came from, as a drop on their own place puts them.
SolverPosition PositionFromRecords();
// The deal that Shuffle and Deal make from this seed under this rule; the game's records are
// left alone.
SolverPosition PositionFromDeal(uint32_t seed, int rule);
// The same cards in the same places under the same rule; passCount aside, which no rule reads.
bool SamePosition(const SolverPosition& a, const SolverPosition& b);
