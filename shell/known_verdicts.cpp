#include "shell/known_verdicts.h"

#include <deque>

#include "shell/solver_position.h"
#include "solver/implied.h"

namespace {

// The lines of the latest wins found: a player follows one or leaves it for good, and each
// holds a few hundred positions.
constexpr size_t mostLines = 16;

struct Known {
  SolverPosition position;
  uint64_t effort;
  Verdict verdict;
};

std::vector<Known> known;
std::deque<std::vector<SolverPosition>> lines;

bool SameButTheWaste(const SolverPosition& a, SolverPosition b) {
  b.stockPos = a.stockPos;
  return SamePosition(a, b);
}

// A position that can be won is reached from every one whose stock turns lead to it, and a lost
// one leads to lost ones only.
bool Tells(const Known& k, const SolverPosition& position, uint64_t effort) {
  if (SamePosition(k.position, position)) return k.verdict != Verdict::unknown || k.effort == effort;
  if (k.verdict == Verdict::unknown || !SameButTheWaste(k.position, position)) return false;
  if (k.verdict == Verdict::winnable) return TurnsReach(position, k.position.stockPos);
  return TurnsReach(k.position, position.stockPos);
}

}  // namespace

void RememberVerdict(const SolverPosition& position, uint64_t effort, Verdict verdict) {
  known.push_back({position, effort, verdict});
}

void RememberLine(const SolverPosition& position, const std::vector<SolverMove>& line) {
  if (lines.size() == mostLines) lines.pop_front();
  lines.push_back(PositionsAlong(position, line));
}

bool RecallVerdict(const SolverPosition& position, uint64_t effort, Verdict& verdict) {
  for (const Known& k : known) {
    if (!Tells(k, position, effort)) continue;
    verdict = k.verdict;
    return true;
  }
  for (const std::vector<SolverPosition>& line : lines) {
    for (const SolverPosition& on : line) {
      if (!Tells({on, 0, Verdict::winnable}, position, effort)) continue;
      verdict = Verdict::winnable;
      return true;
    }
  }
  return false;
}

void ForgetKnownVerdicts() {
  known.clear();
  lines.clear();
}
