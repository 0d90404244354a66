// The answers given in this deal and what they tell of other positions, so that no position of
// it is searched twice. Kept by the title's verdicts (shell/verdict.cpp) on the main thread,
// emptied at every deal.
#pragma once
#include <cstdint>
#include <vector>

#include "solver/solver.h"

// effort: the most positions the search could visit, which only an unknown answer depends on.
void RememberVerdict(const SolverPosition& position, uint64_t effort, Verdict verdict);
// A win found from this position: every position on its line can be won.
void RememberLine(const SolverPosition& position, const std::vector<SolverMove>& line);
// False when neither the position nor one that tells its answer was answered in this deal:
// the same position (searched as hard, for an unknown), one on a winning line, or one that the
// stock's turns lead to (from a position that can be won) or from (for one that is lost).
bool RecallVerdict(const SolverPosition& position, uint64_t effort, Verdict& verdict);
void ForgetKnownVerdicts();
