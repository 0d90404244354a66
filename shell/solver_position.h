// The records as a solver position. Called by the title after every move, by the search for
// winnable deals and by parvenna-solve for the deals it is asked about.
#pragma once
#include <cstdint>

#include "solver/solver.h"

// Cards in hand are counted back where they came from, as a drop on their own place puts them.
SolverPosition PositionFromRecords();
// The deal that Shuffle and Deal make from this seed under this rule; the game's records are
// left alone.
SolverPosition PositionFromDeal(uint32_t seed, int rule);
