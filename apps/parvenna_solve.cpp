// parvenna-solve: whether deals can be won, with a summary, or a script that plays one to the win.
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "apps/solve_deals.h"
#include "apps/solve_memory.h"
#include "apps/solve_saved.h"
#include "apps/solve_tally.h"
#include "apps/win_script.h"
#include "game/records.h"
#include "shell/solver_position.h"
#include "solver/deep.h"

namespace {

// Below 1 GB at the peak, each table's growth included.
constexpr uint64_t defaultMemoryMb = 960;
// The message for --jobs in ParseOptions spells this number out, so the two must change together.
constexpr uint64_t mostJobs = 1024;
// The most --memory takes; 2^60 bytes, so that every byte count made of it fits.
constexpr uint64_t mostMemoryMb = uint64_t{1} << 40;
// The deep table's largest size in the unit that --memory counts, for Check and the usage text.
constexpr uint64_t deepMb = solverDeepMemory >> 20;

// The rules as --rule takes them, 0|1|2.
std::string RuleChoices() {
  std::string text;
  for (int k = 0; k < dealRuleCount; ++k) {
    if (k > 0) text += '|';
    text += std::to_string(k);
  }
  return text;
}

std::string Usage() {
  std::string rule = "[--rule " + RuleChoices() + "]";
  // JobsThatFit divides --memory by one job's table, so four jobs with full deep tables take four
  // times deepMb.
  std::string n = std::to_string(4 * deepMb);
  return "usage: parvenna-solve " + rule + " [--budget NODES] [--deep] [--jobs N] [--memory MB] DEALS\n"
         "                      (DEALS: N or A..B)\n"
         "       parvenna-solve " + rule + " [--budget NODES] [--deep] [--memory MB] --script N\n"
         "       parvenna-solve --summary FILE...   (the summary of saved runs' lines)\n"
         "       parvenna-solve --help | --version\n"
         "--memory at least the floor its budget needs: " + std::to_string(FloorMb(solverDefaultBudget)) +
         " MB for the default budget.\n"
         "--deep: rounds of ten times the budget, up to " + std::to_string(solverDeepLimit) +
         " positions, until the deal is decided; each job\n"
         "  takes a table of --memory MB, at most " + std::to_string(deepMb) + ": one job with the default " +
         std::to_string(defaultMemoryMb) + " MB, four with\n"
         "  --deep --memory " + n + " --jobs 4. Its answers may depend on the table, unlike a plain search's.\n";
}

// ParseOptions fills this and Check completes it: first and last come from the single operand.
// With --summary the operands are file names instead, and the deal range stays unset.
struct Options {
  int rule = dealEveryThird;
  uint64_t budget = solverDefaultBudget;
  uint64_t memoryMb = defaultMemoryMb;
  int jobs = 0;  // every core
  bool jobsGiven = false;
  // 0 means a plain search; --deep sets solverDeepLimit. TableBytes, Check and SolveRange test it
  // against 0 to tell the two kinds apart.
  uint64_t deepLimit = 0;
  bool script = false;
  bool summary = false;
  std::vector<std::string> operands;
  uint32_t first = 0;
  uint32_t last = 0;
};

// Ends the program with status 2, so callers carry on without testing for failure.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "parvenna-solve: %s\n", message.c_str());
  std::exit(2);
}

// Takes decimal digits only; strtoull alone would also accept leading spaces and a sign.
// UINT64_MAX has 20 digits, so the length test lets it through, and a larger 20-digit number is
// caught by errno. On failure value is left untouched.
bool ParseNumber(const std::string& text, uint64_t most, uint64_t& value) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
  if (errno != 0 || parsed > most) return false;
  value = parsed;
  return true;
}

uint32_t DealNumber(const std::string& text) {
  uint64_t value = 0;
  if (!ParseNumber(text, UINT32_MAX, value)) Fail("not a deal number: '" + text + "'");
  return static_cast<uint32_t>(value);
}

// "5..9" gives first 5 and last 9, while "5" gives 5 for both. A missing end, as in "5..", leaves
// an empty string, which DealNumber refuses.
void ParseDeals(const std::string& text, Options& o) {
  size_t dots = text.find("..");
  o.first = DealNumber(text.substr(0, dots));
  o.last = dots == std::string::npos ? o.first : DealNumber(text.substr(dots + 2));
  if (o.last < o.first) Fail("empty range of deals: '" + text + "'");
}

// Moves i onto the value, so that the loop in ParseOptions does not read it again as an argument.
// The value is taken as it stands, even when it begins with a dash.
std::string ValueOf(int argc, char** argv, int& i) {
  if (i + 1 >= argc) Fail(std::string(argv[i]) + " needs a value");
  return argv[++i];
}

uint64_t PositiveValue(int argc, char** argv, int& i, uint64_t most, const char* what) {
  // Copied before ValueOf moves i, so that the message names the option and not its value.
  std::string option = argv[i];
  std::string text = ValueOf(argc, argv, i);
  uint64_t value = 0;
  if (!ParseNumber(text, most, value) || value == 0) Fail(option + " must be " + what + ", not '" + text + "'");
  return value;
}

// The affinity mask counts only the cores this process may run on. If it cannot be read, the
// hardware count serves, and max turns its "unknown" answer of 0 into 1.
int Cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return std::max(1u, std::thread::hardware_concurrency());
}

// Runs after every argument is read, so the checks between options do not depend on their order on
// the command line.
void Check(Options& o) {
  if (o.summary) {
    if (o.script) Fail("--summary and --script do not go together");
    if (o.operands.empty()) Fail("--summary needs the files of saved runs");
    return;
  }
  if (o.operands.empty()) Fail("no deals given (try --help)");
  if (o.operands.size() > 1) Fail("more than one DEALS argument: '" + o.operands[1] + "'");
  ParseDeals(o.operands[0], o);
  if (o.script && o.first != o.last) Fail("--script takes one deal, not a range");
  uint64_t floorMb = FloorMb(o.budget);
  if (floorMb > mostMemoryMb) {
    Fail("--budget " + std::to_string(o.budget) + " needs a table larger than the most --memory takes, " +
         std::to_string(mostMemoryMb) + " MB");
  }
  // A deep search's table is at most deepMb, whatever the budget would fill.
  uint64_t needMb = o.deepLimit != 0 ? std::min(floorMb, deepMb) : floorMb;
  if (o.memoryMb < needMb) {
    Fail("--memory " + std::to_string(o.memoryMb) + " is below the " + std::to_string(needMb) + " MB that " +
         (o.deepLimit != 0 ? "a deep search from " : "a search of ") + std::to_string(o.budget) +
         " positions needs");
  }
  // Still 0 only when --jobs was not given, since PositiveValue refuses a 0.
  if (o.jobs == 0) o.jobs = Cores();
}

// Options act in order: --help or --version exits at once, before later arguments are looked at,
// but an error in an earlier one is reported first. When an option with a value is repeated, the
// last one counts, except for --script.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    uint64_t value = 0;
    if (arg == "--help" || arg == "-h") {
      WriteOut(Usage());
      std::exit(0);
    } else if (arg == "--version") {
      WriteOut("parvenna-solve " PARVENNA_VERSION "\n");
      std::exit(0);
    } else if (arg == "--rule") {
      std::string text = ValueOf(argc, argv, i);
      // Rule 0 is valid, so ParseNumber is called directly; PositiveValue would refuse it.
      if (!ParseNumber(text, dealRuleCount - 1, value)) {
        Fail("--rule must be a rule from 0 to " + std::to_string(dealRuleCount - 1) + ", not '" + text + "'");
      }
      o.rule = static_cast<int>(value);
    } else if (arg == "--budget") {
      o.budget = PositiveValue(argc, argv, i, UINT64_MAX, "a positive number of positions");
    } else if (arg == "--deep") {
      o.deepLimit = solverDeepLimit;
    } else if (arg == "--jobs") {
      o.jobs = static_cast<int>(PositiveValue(argc, argv, i, mostJobs, "a number of jobs from 1 to 1024"));
      o.jobsGiven = true;
    } else if (arg == "--memory") {
      o.memoryMb = PositiveValue(argc, argv, i, mostMemoryMb, "a positive number of megabytes");
    } else if (arg == "--script") {
      o.script = true;
      // The deal joins the operands, so a second --script or a further DEALS argument fails
      // Check's test for more than one.
      o.operands.push_back(ValueOf(argc, argv, i));
    } else if (arg == "--summary") {
      o.summary = true;
    } else if (!arg.empty() && arg[0] == '-') {
      Fail("unknown option '" + arg + "' (try --help)");
    } else {
      o.operands.push_back(arg);
    }
  }
  Check(o);
  return o;
}

// A deep search outgrows any floor: its table takes what the deep rounds may hold, within --memory.
uint64_t TableBytes(const Options& o) {
  // A plain search gets exactly its floor, so --memory changes how many jobs run but not the size
  // of their tables.
  if (o.deepLimit == 0) return TableFloor(o.budget);
  // The shift cannot overflow: mostMemoryMb is 2^40, which makes 2^60 bytes at most.
  return std::min(solverDeepMemory, o.memoryMb << 20);
}

// Searches on the calling thread with no cancel flag. A lost or undecided deal gives status 1 and
// a line on stderr, so stdout holds either a whole script or nothing.
int PrintScript(const Options& o) {
  SolverProofs proofs(TableBytes(o));
  SolveResult r = SolveDeep(PositionFromDeal(o.first, o.rule), o.budget, o.deepLimit, nullptr, proofs);
  if (r.verdict != Verdict::winnable) {
    std::fprintf(stderr, "parvenna-solve: deal %u under rule %d is %s\n", o.first, o.rule,
                 r.verdict == Verdict::lost ? "lost: it cannot be won" : "undecided within the budget");
    return 1;
  }
  WriteOut(WinningScript(o.first, o.rule, r.line));
  return 0;
}

int PrintSummary(const Options& o) {
  SavedRuns saved;
  std::string error;
  if (!ReadSavedRuns(o.operands, saved, error)) Fail(error);
  // Notes go to stderr to keep stdout for the summary alone.
  for (const std::string& note : saved.notes) std::fprintf(stderr, "parvenna-solve: %s\n", note.c_str());
  WriteOut(saved.tally.Summary(true));
  return 0;
}

int SolveRange(const Options& o) {
  uint64_t table = TableBytes(o);
  std::string why;
  // For example, 960 MB with tables of 300 MB allows three jobs, however many were asked for.
  // Check has made sure that --memory holds one table, so a 0 here comes from the address-space
  // limit.
  int jobs = JobsThatFit(o.jobs, o.memoryMb << 20, table, why);
  if (jobs == 0) {
    std::fprintf(stderr, "parvenna-solve: %s\n", why.c_str());
    return 3;
  }
  // Only a count the user gave is worth a message; the default of one job per core is lowered
  // silently.
  if (o.jobsGiven && jobs < o.jobs) {
    std::string holds = o.deepLimit != 0 ? std::to_string(table >> 20) + " MB for a deep search"
                                         : std::to_string(FloorMb(o.budget)) + " MB for a budget of " +
                                               std::to_string(o.budget) + " positions";
    std::fprintf(stderr, "parvenna-solve: %d job%s, not %d: each holds %s\n", jobs, jobs == 1 ? "" : "s", o.jobs,
                 holds.c_str());
  }
  // The values are matched to DealRun's fields by position, so their order must follow its
  // declaration.
  return SolveDeals({o.rule, o.budget, table, jobs, o.first, o.last, o.deepLimit});
}

int Run(const Options& o) {
  if (o.summary) return PrintSummary(o);
  if (o.script) return PrintScript(o);
  return SolveRange(o);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options o = ParseOptions(argc, argv);
    int status = Run(o);
    // Closing can still report a failed write, so the run's own status is returned only once this
    // has succeeded.
    if (std::fclose(stdout) != 0) {
      std::fprintf(stderr, "parvenna-solve: cannot write the output: %s\n", std::strerror(errno));
      return 4;
    }
    return status;
  } catch (const std::bad_alloc&) {
    std::fputs("parvenna-solve: out of memory\n", stderr);
    // Leaves without running exit handlers or static destructors, which might need memory
    // themselves. Only this thread's failures arrive here: Jobs::Work catches bad_alloc in its own
    // thread.
    std::_Exit(3);
  }
}
