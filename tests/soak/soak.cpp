// parvenna-soak [DEALS]: DEALS deals (default 10,000) under each dealing rule, played by SELF and
// by random mouse sessions over the headless host, the records checked at every poll. Ends with
// 0 when no check failed and the heap in use after the last deal stays within a few percent of
// the heap after the first turn of each rule (outside AddressSanitizer); a leak is LeakSanitizer's to
// report in the sanitized build.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "apps/script_run.h"
#include "game/records.h"
#include "hosts/script/script.h"
#include "support/board.h"

namespace fs = std::filesystem;

namespace {

constexpr int dealsPerRun = 100;  // one program run, each deal after the first by SHUFFLE
constexpr double memoryGrowthAllowed = 0.03;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, so the peak grows by design there.
constexpr bool memoryChecked = false;
#else
constexpr bool memoryChecked = true;
#endif

std::string firstFault;
long faultPoll = 0;
long polls = 0;

void CheckAtPoll() {
  ++polls;
  if (!firstFault.empty()) return;
  firstFault = BoardFault();
  faultPoll = polls;
}

std::string Mouse(int x, int y, int buttons, int polls = 1) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
         " " + std::to_string(polls) + "\n";
}

std::string Press(int x, int y, int buttons) { return Mouse(x, y, buttons) + Mouse(x, y, 0); }

// The pointer, no button down, over the columns and the waste: cards left in hand by a refused
// drop go down at the first place that takes them, their own at the latest, so that the next
// press on a button is not taken for carrying them.
std::string Settle() {
  std::string lines;
  for (int col = 1; col <= 7; ++col) lines += Mouse(55 * col - 30, 100, 0);
  return lines + Mouse(520, 50, 0);
}

// One run's script: every deal is first played by SELF as far as it goes, then by a random
// session of presses, drags, right clicks, turns of the stock and the buttons that act on a game.
class RunScriptMaker {
 public:
  explicit RunScriptMaker(uint32_t seed) : random_(seed) {}

  std::string Make() {
    std::string script;
    for (int deal = 0; deal < dealsPerRun; ++deal) {
      script += "seed " + std::to_string(random_()) + "\n";
      if (deal > 0) script += Settle() + Press(560, 343, 1);
      script += Mouse(243, 343, 1) + Mouse(243, 343, 0, 300);
      for (int step = 0; step < 30; ++step) script += Step();
    }
    return script + Settle() + Press(610, 344, 1);
  }

 private:
  std::mt19937 random_;

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Step() {
    int x = Between(0, 639), y = Between(20, 336);
    switch (Between(0, 9)) {
      case 0: return Press(Between(440, 490), Between(20, 92), 1);   // NEXT or the stock
      case 1: return Press(x, y, 2);                                 // home
      case 2: return Press(Between(274, 361), 343, 1);               // HINT or AUTO
      case 3: return Press(x, y, 1);
      default: {
        int toX = Between(0, 639), toY = Between(20, 336);
        return Mouse(x, y, 1) + Mouse(toX, toY, 1, Between(1, 3)) + Mouse(toX, toY, 0, 2);
      }
    }
  }
};

// The heap in use between runs, large blocks included: what a run leaves behind grows it,
// whatever the peak did (which follows the longest sessions).
size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One program run of dealsPerRun deals under the rule; false, having said why, when it failed.
bool PlayRun(int rule, int done, RunScriptMaker& maker, const fs::path& dir) {
  std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "0 " << rule << " 0\r\n";
  std::string script = maker.Make();
  int code = RunScript(ScriptText(script), false);
  if (code == 0 && firstFault.empty()) return true;
  std::ofstream(dir / "failed.script") << script;
  std::fprintf(stderr, "rule %d, deals %d..%d: exit %d, %s at poll %ld; the script is %s\n",
               rule, done + 1, done + dealsPerRun, code,
               firstFault.empty() ? "no fault" : firstFault.c_str(), faultPoll,
               (dir / "failed.script").c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int deals = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (deals < dealsPerRun) {
    std::fprintf(stderr, "usage: parvenna-soak [DEALS]   (at least %d)\n", dealsPerRun);
    return 2;
  }
  fs::path dir = fs::temp_directory_path() / ("parvenna-soak-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  scriptPollHook = CheckAtPoll;
  // The rules take turns; the heap after the first turn of each is what every later run must
  // come back to.
  std::vector<RunScriptMaker> makers;
  for (int rule = 0; rule < dealRuleCount; ++rule) makers.emplace_back(1000 + rule);
  int runs = deals / dealsPerRun;
  size_t heapAfterFirst = 0;
  long peakAfterFirst = 0;
  bool ok = true;
  for (int run = 0; run < runs && ok; ++run) {
    for (int rule = 0; rule < dealRuleCount && ok; ++rule) ok = PlayRun(rule, run * dealsPerRun, makers[rule], dir);
    if (run > 0) continue;
    heapAfterFirst = HeapInUse();
    peakAfterFirst = PeakKilobytes();
  }
  size_t heapAfterAll = HeapInUse();
  std::printf("%d deals under each rule, %ld polls checked; heap in use %zu KiB after %d deals, "
              "%zu KiB after %d; peak RSS %ld KiB, then %ld KiB\n", deals, polls, heapAfterFirst >> 10,
              3 * dealsPerRun, heapAfterAll >> 10, 3 * deals, peakAfterFirst, PeakKilobytes());
  if (ok && memoryChecked && heapAfterAll > heapAfterFirst * (1 + memoryGrowthAllowed)) {
    std::fprintf(stderr, "the heap in use grew by more than %.0f%%\n", 100 * memoryGrowthAllowed);
    ok = false;
  }
  fs::current_path(fs::temp_directory_path());
  if (ok) fs::remove_all(dir);
  return ok ? 0 : 1;
}
