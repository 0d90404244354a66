// The title's verdict in the window and in scripted runs. The window's worker thread searches at
// the lowest priority and, once a search has ended, keeps only a small part of its proofs, so
// that a deal at rest costs neither processor time nor memory.
#include "shell/verdict.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pc/host.h"
#include "pc/speaker.h"
#include "shell/known_verdicts.h"
#include "solver/deep.h"

uint64_t verdictBudget = solverDefaultBudget;
uint64_t verdictDeepLimit = solverDeepLimit;

namespace {

// Short enough not to be felt when a deal waits for its answer.
constexpr int awaitStepMs = 5;
// The most the proofs of a scripted run's deal hold, a table growing beside the one it replaces
// included.
constexpr uint64_t proofsMemory = uint64_t{256} << 20;
// What the worker's proofs keep once its search has ended: with the answers known, the window
// then holds less than 64 MB more than at its deal's start.
constexpr uint64_t restMemory = uint64_t{48} << 20;

struct Question {
  SolverPosition position;
  uint64_t budget = 0;
  uint64_t limit = 0;  // the last round's budget
};

std::mutex lock;
std::condition_variable questionSet;
std::thread worker;
bool wanted = false;  // searches go to the worker, which starts with the first question
std::atomic<bool> cancel{false};
bool quit = false;
Question question;
uint64_t asked = 0;     // the number of the last question
uint64_t taken = 0;     // the number of the last question the worker took up
uint64_t answered = 0;  // the number of the question whose answer is held
Verdict answer = Verdict::unknown;

// What the scripted run's searches of this deal proved, for the searches of its later positions;
// the worker keeps its own. Only the thread that searches touches them.
SolverProofs proofs(proofsMemory);
bool dealEnded = false;

SolveResult SolveHere(const Question& q, const std::atomic<bool>* stop, SolverProofs& kept) {
  bool ended = false;
  {
    std::lock_guard<std::mutex> held(lock);
    std::swap(ended, dealEnded);
  }
  if (ended) kept.Clear();
  return SolveDeep(q.position, q.budget, q.limit, stop, kept);
}

// Called under the lock.
void Remember(const Question& q, const SolveResult& result) {
  RememberVerdict(q.position, q.limit, result.verdict);
  if (result.verdict == Verdict::winnable) RememberLine(q.position, result.line);
}

// Nice 19 and, on Linux, the idle class: the search takes only time no one else wants.
void LowerPriority() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  sched_param param{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
}

// Memory that the search's proofs and its lines took goes back to the system.
void Rest(SolverProofs& kept) {
  kept.ShrinkTo(restMemory);
  malloc_trim(0);
}

// The worker sleeps on questionSet, so it costs nothing while no question is open.
void Work() {
  LowerPriority();
  SolverProofs thinking(solverDeepMemory);
  std::unique_lock<std::mutex> held(lock);
  for (;;) {
    questionSet.wait(held, [] { return quit || taken != asked; });
    if (quit) return;
    uint64_t number = taken = asked;
    Question q = question;
    cancel = false;
    held.unlock();
    SolveResult result = SolveHere(q, &cancel, thinking);
    held.lock();
    // A question answered from the deal's answers meanwhile takes the number without a search.
    if (number != asked || quit) continue;
    answer = result.verdict;
    answered = taken;
    Remember(q, result);
    HostWake();
    held.unlock();
    Rest(thinking);
    held.lock();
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

void AskVerdict(const SolverPosition& position, uint64_t budget, bool thinkOn) {
  {
    std::lock_guard<std::mutex> held(lock);
    uint64_t limit = thinkOn && wanted ? std::max(budget, verdictDeepLimit) : budget;
    question = {position, budget, limit};
    ++asked;
    cancel = true;
    if (RecallVerdict(position, limit, answer)) answered = taken = asked;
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
    SolveResult result = SolveHere(question, nullptr, proofs);
    std::lock_guard<std::mutex> held(lock);
    Remember(question, result);
    return result.verdict;
  }
  Verdict verdict;
  while (!TakeVerdict(verdict)) Delay(awaitStepMs);
  return verdict;
}
