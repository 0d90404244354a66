// A second searcher, as plain as can be, for checking the solver: the raw records, every press
// (turned by the game's own stock) and every drop as a move, no folding, no symmetry and no
// shortcuts. Used by the solver tests.
#pragma once
#include <cstdint>
#include <random>

#include "solver/solver.h"

enum class PlainAnswer { won, lost, tooBig };

// Searches every state reachable from the position (passCount aside: no rule reads it).
PlainAnswer PlainSearch(const SolverPosition& start, int mostStates);

// A small random position: the top `ranks` ranks of each suit with the lower ones home, `columns`
// columns of 1 + deeper, 2 + deeper, ... cards with the top card face up, the rest scattered over
// the 24 stock positions, and any cursor the rules allow.
SolverPosition SmallDeal(std::mt19937& random, SolverStockRule rule, int ranks, int columns, int deeper);
