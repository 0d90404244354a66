// The search carried on past its budget, each round with more positions than the one before and
// the proofs of the rounds before. Called by the title's workers after a question's own budget
// left it undecided, and by parvenna-solve --deep.
#pragma once
#include <atomic>
#include <cstdint>

#include "solver/solver.h"

// The most positions the last round may visit: enough for every deal tried so far.
constexpr uint64_t solverDeepLimit = 200'000'000;
// Each round may visit this many times as many positions as the one before.
constexpr uint64_t solverDeepGrowth = 10;
// The proofs a deep search may hold, a table growing beside the one it replaces included.
constexpr uint64_t solverDeepMemory = uint64_t{1792} << 20;

// Rounds of budget, budget * growth, ... positions, the last one limit, until one decides or
// cancel becomes true; nodes counts every round. With limit at most budget, one plain search.
SolveResult SolveDeep(const SolverPosition& start, uint64_t budget, uint64_t limit,
                      const std::atomic<bool>* cancel, SolverProofs& proofs);
