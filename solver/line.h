// The winning line in the game's own steps: the presses on the stock that bring each card to the
// waste, and the cards that go home at the end. Used by the search when it has found a win.
#pragma once
#include <vector>

#include "solver/moves.h"
#include "solver/solver.h"

std::vector<SolverMove> WinningLine(const SolverPosition& start, const std::vector<Move>& path);
