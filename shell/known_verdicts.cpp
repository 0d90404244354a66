#include "shell/known_verdicts.h"

#include <vector>

#include "shell/solver_position.h"

namespace {

struct Known {
  SolverPosition position;
  uint64_t budget;
  Verdict verdict;
};

std::vector<Known> known;

}  // namespace

void RememberVerdict(const SolverPosition& position, uint64_t budget, Verdict verdict) {
  known.push_back({position, budget, verdict});
}

bool RecallVerdict(const SolverPosition& position, uint64_t budget, Verdict& verdict) {
  for (const Known& k : known) {
    if (k.budget != budget || !SamePosition(k.position, position)) continue;
    verdict = k.verdict;
    return true;
  }
  return false;
}

void ForgetKnownVerdicts() { known.clear(); }
