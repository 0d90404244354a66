// A parvenna-script script that plays a winning line from the deal. Used by parvenna-solve's
// --script and by the tests that replay found wins through the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solver/solver.h"

std::string WinningScript(uint32_t seed, int rule, const std::vector<SolverMove>& line);
