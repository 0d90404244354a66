/*
 * Calls Solve in rounds on one shared proofs object, so a later round can build on what earlier
 * ones proved.
 */
#include "solver/deep.h"

namespace {

// Comparing before multiplying keeps the product from overflowing: with limit 200, round 30
// exceeds 20 and becomes 200. Zero goes to 1, since multiplying would leave it at zero.
uint64_t NextRound(uint64_t round, uint64_t limit) {
  return round == 0 ? 1 : round > limit / solverDeepGrowth ? limit : round * solverDeepGrowth;
}

}  // namespace

SolveResult SolveDeep(const SolverPosition& start, uint64_t budget, uint64_t limit,
                      const std::atomic<bool>* cancel, SolverProofs& proofs) {
  uint64_t nodes = 0;
  for (uint64_t round = budget;; round = NextRound(round, limit)) {
    SolveResult result = Solve(start, round, cancel, {}, &proofs);
    nodes += result.nodes;
    bool stopped = cancel != nullptr && cancel->load(std::memory_order_relaxed);
    if (result.verdict != Verdict::unknown || stopped || round >= limit) {
      result.nodes = nodes;
      return result;
    }
  }
}
