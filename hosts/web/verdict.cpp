// The title's questions on the page: the solver runs in a worker of its own (verdict_worker.js),
// so the game's module holds no solver and the page's one thread goes on playing meanwhile.
#include "shell/verdict.h"

#include "hosts/web/page.h"
#include "pc/speaker.h"

namespace {

// Short enough not to be felt when a deal waits for its answer.
constexpr int awaitStepMs = 5;

}  // namespace

void AskVerdict(const SolverPosition& position) {
  web_verdict_ask(&position, static_cast<int>(sizeof position));
}

bool TakeVerdict(Verdict& verdict) {
  int answer = web_verdict_take();
  if (answer < 0) return false;
  verdict = static_cast<Verdict>(answer);
  return true;
}

// The worker's answer ends the delay's wait, as input does.
Verdict AwaitVerdict() {
  Verdict verdict;
  while (!TakeVerdict(verdict)) Delay(awaitStepMs);
  return verdict;
}
