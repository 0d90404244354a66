// The title's questions on the page: the solver runs in a worker of its own (verdict_worker.js),
// so the game's module holds no solver and the page's one thread goes on playing meanwhile. As
// in the window, a position whose answer follows from those given in the deal is answered at
// once, and the worker keeps what its searches proved for the deal's later ones, until a newer
// question ends its search.
#include <algorithm>
#include <vector>

#include "hosts/web/verdict_page.h"
#include "pc/speaker.h"
#include "shell/known_verdicts.h"
#include "shell/verdict.h"
#include "solver/deep.h"

uint64_t verdictBudget = solverDefaultBudget;
uint64_t verdictDeepLimit = solverDeepLimit;

namespace {

// Short enough not to be felt when a deal waits for its answer.
constexpr int awaitStepMs = 5;

SolverPosition question;
uint64_t questionLimit = 0;
bool recalled = false;  // the question's answer was known in this deal

// The worker's line, of the solver's own moves: every position on it can be won.
void RememberWorkersLine() {
  std::vector<SolverMove> line(static_cast<size_t>(web_verdict_line(nullptr, 0)) / sizeof(SolverMove));
  int bytes = static_cast<int>(line.size() * sizeof(SolverMove));
  web_verdict_line(line.data(), bytes);
  RememberLine(question, line);
}

}  // namespace

void ForgetVerdicts() {
  ForgetKnownVerdicts();
  web_verdict_forget();
}

void AskVerdict(const SolverPosition& position, uint64_t budget, bool thinkOn) {
  question = position;
  questionLimit = thinkOn ? std::max(budget, verdictDeepLimit) : budget;
  Verdict verdict;
  recalled = RecallVerdict(position, questionLimit, verdict);
  if (recalled) {
    web_verdict_known(static_cast<int>(verdict));
    return;
  }
  web_verdict_ask(&question, static_cast<int>(sizeof question), static_cast<double>(budget),
                  static_cast<double>(questionLimit));
}

bool TakeVerdict(Verdict& verdict) {
  int answer = web_verdict_take();
  if (answer < 0) return false;
  verdict = static_cast<Verdict>(answer);
  if (!recalled) RememberVerdict(question, questionLimit, verdict);
  if (!recalled && verdict == Verdict::winnable) RememberWorkersLine();
  recalled = true;
  return true;
}

// The worker's answer ends the delay's wait, as input does.
Verdict AwaitVerdict() {
  Verdict verdict;
  while (!TakeVerdict(verdict)) Delay(awaitStepMs);
  return verdict;
}
