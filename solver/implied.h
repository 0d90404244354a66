// What one answer tells of other positions: a winning line's positions can all be won, and the
// stock turns that lead from one position to another. Used by the title's answers of a deal.
#pragma once
#include <vector>

#include "solver/solver.h"

// The position after each press and each move of a line found from start, in order.
std::vector<SolverPosition> PositionsAlong(const SolverPosition& start, const std::vector<SolverMove>& line);
// Presses on the stock alone lead from `from` to the same cards with the waste at stock
// position `to` (no press needed when it is there already).
bool TurnsReach(const SolverPosition& from, int to);
