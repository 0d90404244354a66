#include "solver/deep.h"

namespace {

uint64_t NextRound(uint64_t round, uint64_t limit) {
  return round == 0 ? 1 : round > limit / solverDeepGrowth ? limit : round * solverDeepGrowth;
}

// Rounds from the one of first positions on; nodes counts them all.
SolveResult Rounds(const SolverPosition& start, uint64_t first, uint64_t limit,
                   const std::atomic<bool>* cancel, SolverProofs& proofs) {
  uint64_t nodes = 0;
  for (uint64_t round = first;; round = NextRound(round, limit)) {
    SolveResult result = Solve(start, round, cancel, {}, &proofs);
    nodes += result.nodes;
    bool stopped = cancel != nullptr && cancel->load(std::memory_order_relaxed);
    if (result.verdict != Verdict::unknown || stopped || round >= limit) {
      result.nodes = nodes;
      return result;
    }
  }
}

}  // namespace

SolveResult SolveDeep(const SolverPosition& start, uint64_t budget, uint64_t limit,
                      const std::atomic<bool>* cancel, SolverProofs& proofs) {
  return Rounds(start, budget, limit, cancel, proofs);
}

SolveResult SolveDeeper(const SolverPosition& start, uint64_t budget, uint64_t limit,
                        const std::atomic<bool>* cancel, SolverProofs& proofs) {
  return Rounds(start, NextRound(budget, limit), limit, cancel, proofs);
}

uint64_t SolveDeepMostNodes(uint64_t budget, uint64_t limit) {
  uint64_t most = 0;
  for (uint64_t round = budget;; round = NextRound(round, limit)) {
    most = round > UINT64_MAX - most ? UINT64_MAX : most + round;  // a limit near 2^64 sums past it
    if (round >= limit) return most;
  }
}
