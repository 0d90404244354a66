// The title's searches, which each host makes its own way: the window on a worker thread and the
// runner at once (hosts/native/search.cpp), the page in a worker of its own module
// (hosts/web/search.cpp). Called only by the shell's verdicts (shell/verdict.cpp), which decide
// what is asked and keep what was answered.
#pragma once
#include <cstdint>

#include "solver/solver.h"

// True when searches run beside the game, their answers taken on a later pass: in the window once
// its worker is started, on the page always. False in the runner, whose HostSearchStart searches
// at once.
bool HostSearchBeside();
// Searches position within budget, then, when that leaves it undecided, in growing rounds up to
// limit (solver/deep.h) with the proofs of the deal's searches before; the search before is
// cancelled and answers nothing. Beside the game, the host is woken (HostWake) when it ends.
void HostSearchStart(const SolverPosition& position, uint64_t budget, uint64_t limit);
// True, once, with its result, when the search started last has ended.
bool HostSearchTake(SolveResult& result);
// The search at hand is of no use any more: it stops and answers nothing.
void HostSearchCancel();
// The deal has ended: what its searches proved is given back before the next search.
void HostSearchForget();
