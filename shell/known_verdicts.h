// The answers given in this deal, so that no position of it is searched twice. Kept by the
// title's verdict in the window (under its own lock) and on the page, emptied at every deal.
#pragma once
#include <cstdint>

#include "solver/solver.h"

void RememberVerdict(const SolverPosition& position, uint64_t budget, Verdict verdict);
// False when the position was not answered with this budget in this deal.
bool RecallVerdict(const SolverPosition& position, uint64_t budget, Verdict& verdict);
void ForgetKnownVerdicts();
