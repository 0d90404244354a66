// The title's searches in the window and in scripted runs (solver/host_search.h). The window's
// worker thread searches within the question's budget at the window's own priority, so that the
// answer a move waits for comes as soon on a busy machine, and thinks on past it on a thread of
// the lowest priority. Once a search has ended it keeps only a small part of its proofs, so that
// a deal at rest costs neither processor time nor memory. Without the worker, a search is made at
// once.
#include "hosts/native/search.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pc/host.h"
#include "solver/deep.h"
#include "solver/host_search.h"

namespace {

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
SolveResult answer;
int answerPolicy = SCHED_OTHER;  // that of the thread whose search gave the answer held

// What the scripted run's searches of this deal proved, for the searches of its later positions;
// the worker keeps its own. Only the thread that searches touches them.
SolverProofs proofs(proofsMemory);
bool dealEnded = false;

// What a deal that has ended proved is no use to the next one.
void ClearIfDealEnded(SolverProofs& kept) {
  bool ended = false;
  {
    std::lock_guard<std::mutex> held(lock);
    std::swap(ended, dealEnded);
  }
  if (ended) kept.Clear();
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

struct Searched {
  SolveResult result;
  int policy;  // of the thread that searched last
};

// The question's own budget here, and if that leaves it undecided, the rounds past it on a thread
// of the lowest priority, which the worker waits for: one search at a time, with the same proofs
// and the same cancel.
Searched Think(const Question& q, SolverProofs& kept) {
  ClearIfDealEnded(kept);
  Searched s{SolveDeep(q.position, q.budget, q.budget, &cancel, kept), sched_getscheduler(0)};
  if (s.result.verdict != Verdict::unknown || q.limit <= q.budget || cancel) return s;
  uint64_t first = s.result.nodes;
  std::thread deep([&] {
    LowerPriority();
    s = Searched{SolveDeeper(q.position, q.budget, q.limit, &cancel, kept), sched_getscheduler(0)};
  });
  deep.join();
  s.result.nodes += first;
  return s;
}

// The worker sleeps on questionSet, so it costs nothing while no question is open.
void Work() {
  SolverProofs thinking(solverDeepMemory);
  std::unique_lock<std::mutex> held(lock);
  for (;;) {
    questionSet.wait(held, [] { return quit || taken != asked; });
    if (quit) return;
    uint64_t number = taken = asked;
    Question q = question;
    cancel = false;
    held.unlock();
    Searched searched = Think(q, thinking);
    held.lock();
    // A question cancelled meanwhile takes the number without a search.
    if (number != asked || quit) continue;
    answer = std::move(searched.result);
    answerPolicy = searched.policy;
    answered = taken;
    HostWake();
    held.unlock();
    Rest(thinking);
    held.lock();
  }
}

// The runner's search, within the budget alone, with what this deal's searches proved before.
void SearchHere() {
  ClearIfDealEnded(proofs);
  SolveResult result = SolveDeep(question.position, question.budget, question.limit, nullptr, proofs);
  std::lock_guard<std::mutex> held(lock);
  answer = std::move(result);
  answered = asked;
}

}  // namespace

void StartSearchWorker() { wanted = true; }

void StopSearchWorker() {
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

int SearchWorkerPolicy() {
  std::lock_guard<std::mutex> held(lock);
  return answerPolicy;
}

bool HostSearchBeside() { return wanted; }

void HostSearchStart(const SolverPosition& position, uint64_t budget, uint64_t limit) {
  {
    std::lock_guard<std::mutex> held(lock);
    question = {position, budget, limit};
    ++asked;
    cancel = true;
  }
  if (!wanted) return SearchHere();
  // Not before: a start-up failure's message box forks, and a thread just starting can hold the
  // sanitizers' allocator lock in the child.
  if (!worker.joinable()) {
    quit = false;
    worker = std::thread(Work);
  }
  questionSet.notify_one();
}

bool HostSearchTake(SolveResult& result) {
  std::lock_guard<std::mutex> held(lock);
  if (answered == 0 || answered != asked) return false;
  result = std::move(answer);
  answered = 0;
  return true;
}

void HostSearchCancel() {
  std::lock_guard<std::mutex> held(lock);
  taken = ++asked;
  cancel = true;
}

void HostSearchForget() {
  std::lock_guard<std::mutex> held(lock);
  dealEnded = true;
}
