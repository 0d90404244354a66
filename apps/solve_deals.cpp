#include "apps/solve_deals.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "apps/solve_tally.h"
#include "shell/solver_position.h"
#include "solver/deep.h"

namespace {

// How far the jobs may run ahead of the first deal not yet decided.
constexpr uint64_t aheadPerJob = 64;
constexpr auto checkEvery = std::chrono::milliseconds(50);

std::atomic<int> caught{0};
void Catch(int signal) { caught = signal; }

// Processor time of this thread, so that a busy machine does not lengthen the figures.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The reader of a pipe has gone: a write would fail.
bool ReaderGone() {
  pollfd out{STDOUT_FILENO, 0, 0};
  return poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

struct Queue {
  std::mutex lock;
  std::condition_variable decided;  // a line is ready, or a job ended
  std::condition_variable room;     // the first deal not yet written moved on
  uint64_t next = 0;                // the next deal to hand out
  uint64_t written = 0;             // the first deal whose line is not yet written
  std::map<uint64_t, std::string> lines;
  int running = 0;
  bool stop = false;
  bool outOfMemory = false;
};

class Jobs {
 public:
  explicit Jobs(const DealRun& run) : run(run) {
    q.next = q.written = run.first;
  }
  ~Jobs() { Stop(); }

  bool Start(std::string& error);
  // Lines ready in order; false once every deal is written or no job runs.
  bool Take(std::vector<std::string>& ready);
  void Stop();
  bool OutOfMemory() {
    std::lock_guard<std::mutex> held(q.lock);
    return q.outOfMemory;
  }

 private:
  void Work();
  bool NextDeal(uint64_t& deal);

  const DealRun& run;
  Queue q;
  std::atomic<bool> cancel{false};
  std::vector<std::thread> threads;
};

bool Jobs::Start(std::string& error) {
  for (int k = 0; k < run.jobs; ++k) {
    try {
      {
        std::lock_guard<std::mutex> held(q.lock);
        ++q.running;
      }
      threads.emplace_back([this] { Work(); });
    } catch (const std::system_error& e) {
      std::lock_guard<std::mutex> held(q.lock);
      --q.running;
      // Fewer jobs than asked for still get through the deals.
      if (threads.empty()) error = std::string("cannot start a job: ") + e.what();
      return !threads.empty();
    }
  }
  return true;
}

bool Jobs::NextDeal(uint64_t& deal) {
  std::unique_lock<std::mutex> held(q.lock);
  uint64_t ahead = aheadPerJob * static_cast<uint64_t>(run.jobs);
  q.room.wait(held, [&] { return q.stop || q.next > run.last || q.next < q.written + ahead; });
  if (q.stop || q.next > run.last) return false;
  deal = q.next++;
  return true;
}

void Jobs::Work() {
  try {
    SolverProofs proofs(run.tableBytes);
    uint64_t deal = 0;
    while (NextDeal(deal)) {
      double begin = CpuMs();
      SolveResult r = SolveDeep(PositionFromDeal(static_cast<uint32_t>(deal), run.rule), run.budget, run.deepLimit, &cancel, proofs);
      // Giving the table back is part of the deal's cost, not of the next one's.
      proofs.Clear();
      double spent = CpuMs() - begin;
      if (cancel) break;
      std::string line = DealLine(deal, r, spent);
      std::lock_guard<std::mutex> held(q.lock);
      q.lines.emplace(deal, std::move(line));
      q.decided.notify_one();
    }
  } catch (const std::bad_alloc&) {
    std::lock_guard<std::mutex> held(q.lock);
    q.outOfMemory = true;
  }
  std::lock_guard<std::mutex> held(q.lock);
  --q.running;
  q.decided.notify_one();
}

bool Jobs::Take(std::vector<std::string>& ready) {
  std::unique_lock<std::mutex> held(q.lock);
  auto have = [&] { return q.lines.count(q.written) != 0 || q.running == 0 || q.outOfMemory; };
  q.decided.wait_for(held, checkEvery, have);
  for (auto it = q.lines.find(q.written); it != q.lines.end() && it->first == q.written; it = q.lines.find(q.written)) {
    ready.push_back(std::move(it->second));
    q.lines.erase(it);
    ++q.written;
  }
  bool more = q.written <= run.last && (q.running > 0 || q.lines.count(q.written) != 0);
  held.unlock();
  q.room.notify_all();
  return more;
}

void Jobs::Stop() {
  {
    std::lock_guard<std::mutex> held(q.lock);
    q.stop = true;
  }
  cancel = true;
  q.room.notify_all();
  for (std::thread& t : threads) t.join();
  threads.clear();
}

void CatchStops() {
  struct sigaction action {};
  action.sa_handler = Catch;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void WriteOut(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return;
  if (errno == EPIPE) _exit(128 + SIGPIPE);
  std::fprintf(stderr, "parvenna-solve: cannot write the output: %s\n", std::strerror(errno));
  _exit(4);
}

int SolveDeals(const DealRun& run) {
  signal(SIGPIPE, SIG_IGN);
  CatchStops();
  Tally tally(run.rule, run.budget);
  Jobs jobs(run);
  std::string error;
  if (!jobs.Start(error)) {
    std::fprintf(stderr, "parvenna-solve: %s\n", error.c_str());
    return 3;
  }
  WriteOut(RunLine(ThisSearch(run.rule, run.budget), run.first, run.last));
  std::vector<std::string> ready;
  for (bool more = true; more;) {
    ready.clear();
    more = jobs.Take(ready);
    for (const std::string& line : ready) {
      WriteOut(line);
      // Counted as written, so that the summary is the one its saved lines make.
      DealResult result;
      if (ParseDealLine(std::string_view(line).substr(0, line.size() - 1), result)) tally.Count(result);
    }
    if (caught != 0 || ReaderGone() || jobs.OutOfMemory()) break;
  }
  jobs.Stop();
  if (jobs.OutOfMemory()) {
    std::fputs("parvenna-solve: out of memory\n", stderr);
    return 3;
  }
  if (caught == 0 && ReaderGone()) return 128 + SIGPIPE;
  WriteOut(tally.Summary());
  return caught != 0 ? 128 + caught : 0;
}
