#include "shell/verdict.h"

#include <algorithm>

#include "pc/host.h"
#include "pc/speaker.h"
#include "shell/known_verdicts.h"
#include "solver/deep.h"
#include "solver/host_search.h"

uint64_t verdictBudget = solverDefaultBudget;
uint64_t verdictDeepLimit = solverDeepLimit;

namespace {

// Short enough not to be felt when a deal waits for its answer.
constexpr int awaitStepMs = 5;

SolverPosition question;
uint64_t questionBudget = 0;
uint64_t questionLimit = 0;  // the last round's budget
bool told = false;           // the question's answer followed from the deal's answers
Verdict toldVerdict = Verdict::unknown;

// A win found from the question: every position on its line can be won.
void Remember(const SolveResult& result) {
  RememberVerdict(question, questionLimit, result.verdict);
  if (result.verdict == Verdict::winnable) RememberLine(question, result.line);
}

bool TakeTold(Verdict& verdict) {
  if (!told) return false;
  verdict = toldVerdict;
  told = false;
  return true;
}

}  // namespace

void ForgetVerdicts() {
  ForgetKnownVerdicts();
  HostSearchForget();
}

void AskVerdict(const SolverPosition& position, uint64_t budget, bool thinkOn) {
  bool beside = HostSearchBeside();
  question = position;
  questionBudget = budget;
  questionLimit = thinkOn && beside ? std::max(budget, verdictDeepLimit) : budget;
  told = RecallVerdict(position, questionLimit, toldVerdict);
  if (told) {
    HostSearchCancel();
    // A loop waiting for input must still take it: on its next pass, as a search's answer.
    HostWake();
  } else if (beside) {
    HostSearchStart(question, budget, questionLimit);
  }
}

bool TakeVerdict(Verdict& verdict) {
  if (!HostSearchBeside()) return false;
  if (TakeTold(verdict)) return true;
  SolveResult result;
  if (!HostSearchTake(result)) return false;
  Remember(result);
  verdict = result.verdict;
  return true;
}

// Beside the game the host's answer ends the delay's wait, as input does.
Verdict AwaitVerdict() {
  Verdict verdict = Verdict::unknown;
  if (HostSearchBeside()) {
    while (!TakeVerdict(verdict)) Delay(awaitStepMs);
    return verdict;
  }
  if (TakeTold(verdict)) return verdict;
  HostSearchStart(question, questionBudget, questionLimit);
  SolveResult result;
  if (HostSearchTake(result)) Remember(result);
  return result.verdict;
}
