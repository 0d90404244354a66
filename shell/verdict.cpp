#include "shell/verdict.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "pc/host.h"
#include "pc/speaker.h"
#include "shell/known_verdicts.h"

uint64_t verdictBudget = solverDefaultBudget;

namespace {

// Short enough not to be felt when a deal waits for its answer.
constexpr int awaitStepMs = 5;
// The most the proofs of a deal hold, a table growing beside the one it replaces included.
constexpr uint64_t proofsMemory = uint64_t{256} << 20;

std::mutex lock;
std::condition_variable questionSet;
std::thread worker;
bool wanted = false;  // searches go to the worker, which starts with the first question
std::atomic<bool> cancel{false};
bool quit = false;
SolverPosition question;
uint64_t questionBudget = 0;
uint64_t asked = 0;     // the number of the last question
uint64_t taken = 0;     // the number of the last question the worker took up
uint64_t answered = 0;  // the number of the question whose answer is held
Verdict answer = Verdict::unknown;

// What the searches of this deal proved, for the searches of its later positions; only the
// thread that searches touches it, and it is emptied when the deal ends.
SolverProofs proofs(proofsMemory);
bool dealEnded = false;

Verdict SolveHere(const SolverPosition& position, uint64_t budget, const std::atomic<bool>* stop) {
  bool ended = false;
  {
    std::lock_guard<std::mutex> held(lock);
    std::swap(ended, dealEnded);
  }
  if (ended) proofs.Clear();
  return Solve(position, budget, stop, {}, &proofs).verdict;
}

// The worker sleeps on questionSet, so it costs nothing while no question is open.
void Work() {
  std::unique_lock<std::mutex> held(lock);
  for (;;) {
    questionSet.wait(held, [] { return quit || taken != asked; });
    if (quit) return;
    taken = asked;
    SolverPosition position = question;
    uint64_t budget = questionBudget;
    cancel = false;
    held.unlock();
    Verdict verdict = SolveHere(position, budget, &cancel);
    held.lock();
    if (taken != asked || quit) continue;
    answer = verdict;
    answered = taken;
    RememberVerdict(position, budget, verdict);
    HostWake();
  }
}

}  // namespace

void StartVerdictWorker() { wanted = true; }

void StopVerdictWorker() {
  wanted = false;
  if (!worker.joinable()) return;
  {
    std::lock_guard<std::mutex> held(lock);
    quit = true;
    cancel = true;
  }
  questionSet.notify_one();
  worker.join();
}

void ForgetVerdicts() {
  std::lock_guard<std::mutex> held(lock);
  dealEnded = true;
  ForgetKnownVerdicts();
}

void AskVerdict(const SolverPosition& position, uint64_t budget) {
  {
    std::lock_guard<std::mutex> held(lock);
    question = position;
    questionBudget = budget;
    ++asked;
    cancel = true;
    if (RecallVerdict(position, budget, answer)) answered = taken = asked;
  }
  // Not before: a start-up failure's message box forks, and a thread just starting can hold the
  // sanitizers' allocator lock in the child.
  if (wanted && !worker.joinable()) {
    quit = false;
    worker = std::thread(Work);
  }
  questionSet.notify_one();
}

bool TakeVerdict(Verdict& verdict) {
  std::lock_guard<std::mutex> held(lock);
  if (!worker.joinable() || answered == 0 || answered != asked) return false;
  verdict = answer;
  answered = 0;
  return true;
}

Verdict AwaitVerdict() {
  if (!worker.joinable()) {
    {
      std::lock_guard<std::mutex> held(lock);
      if (answered != 0 && answered == asked) {
        answered = 0;
        return answer;
      }
    }
    Verdict verdict = SolveHere(question, questionBudget, nullptr);
    std::lock_guard<std::mutex> held(lock);
    RememberVerdict(question, questionBudget, verdict);
    return verdict;
  }
  Verdict verdict;
  while (!TakeVerdict(verdict)) Delay(awaitStepMs);
  return verdict;
}
