// The title's searches on the page (solver/host_search.h): the solver runs in a worker of its own
// (verdict_worker.js), so the game's module holds no solver and the page's one thread goes on
// playing meanwhile. The worker keeps what its searches proved for the deal's later ones, until a
// newer question ends its search.
#include <vector>

#include "hosts/web/verdict_page.h"
#include "solver/host_search.h"

namespace {

SolverPosition question;

}  // namespace

bool HostSearchBeside() { return true; }

void HostSearchStart(const SolverPosition& position, uint64_t budget, uint64_t limit) {
  question = position;
  web_verdict_ask(&question, static_cast<int>(sizeof question), static_cast<double>(budget),
                  static_cast<double>(limit));
}

// The worker's line comes in the solver's own moves.
bool HostSearchTake(SolveResult& result) {
  int answer = web_verdict_take();
  if (answer < 0) return false;
  result.verdict = static_cast<Verdict>(answer);
  result.line.resize(static_cast<size_t>(web_verdict_line(nullptr, 0)) / sizeof(SolverMove));
  web_verdict_line(result.line.data(), static_cast<int>(result.line.size() * sizeof(SolverMove)));
  return true;
}

void HostSearchCancel() { web_verdict_cancel(); }

void HostSearchForget() { web_verdict_forget(); }
