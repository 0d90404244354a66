// parvenna-solve: whether deals can be won, with a summary, or a script that plays one to the win.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/solver_position.h"
#include "solver/solver.h"
#include "tools/win_script.h"

namespace {

const char* const usage =
    "usage: parvenna-solve [--rule 0|1|2] [--budget NODES] DEALS   (DEALS: N or A..B)\n"
    "       parvenna-solve [--rule 0|1|2] [--budget NODES] --script N\n";

struct Options {
  int rule = 2;
  uint64_t budget = solverDefaultBudget;
  bool script = false;
  uint32_t first = 0;
  uint32_t last = 0;
  bool dealsGiven = false;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "parvenna-solve: %s\n", message.c_str());
  std::exit(2);
}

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

void ParseDeals(const std::string& text, Options& o) {
  if (o.dealsGiven) Fail("more than one DEALS argument: '" + text + "'");
  o.dealsGiven = true;
  size_t dots = text.find("..");
  o.first = DealNumber(text.substr(0, dots));
  o.last = dots == std::string::npos ? o.first : DealNumber(text.substr(dots + 2));
  if (o.last < o.first) Fail("empty range of deals: '" + text + "'");
}

std::string ValueOf(int argc, char** argv, int& i) {
  if (i + 1 >= argc) Fail(std::string(argv[i]) + " needs a value");
  return argv[++i];
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    uint64_t value = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage, stdout);
      std::exit(0);
    } else if (arg == "--rule") {
      std::string text = ValueOf(argc, argv, i);
      if (!ParseNumber(text, 2, value)) Fail("--rule must be 0, 1 or 2, not '" + text + "'");
      o.rule = static_cast<int>(value);
    } else if (arg == "--budget") {
      std::string text = ValueOf(argc, argv, i);
      if (!ParseNumber(text, UINT64_MAX, value) || value == 0) Fail("--budget must be a positive number of positions, not '" + text + "'");
      o.budget = value;
    } else if (arg == "--script") {
      o.script = true;
      ParseDeals(ValueOf(argc, argv, i), o);
      if (o.first != o.last) Fail("--script takes one deal, not a range");
    } else if (!arg.empty() && arg[0] == '-') {
      Fail("unknown option '" + arg + "' (try --help)");
    } else {
      ParseDeals(arg, o);
    }
  }
  if (!o.dealsGiven) Fail("no deals given (try --help)");
  return o;
}

const char* VerdictName(Verdict v) {
  return v == Verdict::winnable ? "winnable" : v == Verdict::lost ? "lost" : "unknown";
}

int PrintScript(const Options& o) {
  SolveResult r = Solve(PositionFromDeal(o.first, o.rule), o.budget);
  if (r.verdict != Verdict::winnable) {
    std::fprintf(stderr, "parvenna-solve: deal %u under rule %d is %s\n", o.first, o.rule,
                 r.verdict == Verdict::lost ? "lost: it cannot be won" : "undecided within the budget");
    return 1;
  }
  std::fputs(WinningScript(o.first, o.rule, r.line).c_str(), stdout);
  return 0;
}

double Percentile(const std::vector<double>& sorted, double q) {
  size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Wilson's score interval at 95 %.
void Interval(double hits, double n, double& low, double& high) {
  const double z = 1.96;
  double p = hits / n;
  double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  low = centre - half;
  high = centre + half;
}

void PrintSummary(const Options& o, uint64_t won, uint64_t unknown, std::vector<double>& ms) {
  double n = static_cast<double>(ms.size());
  double low = 0, high = 0;
  Interval(static_cast<double>(won), n, low, high);
  std::sort(ms.begin(), ms.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("deals %zu under rule %d, budget %llu positions\n", ms.size(), o.rule,
              static_cast<unsigned long long>(o.budget));
  std::printf("winnable %.2f %% (95 %% interval %.2f..%.2f %%), undecided %.2f %%\n",
              100.0 * static_cast<double>(won) / n, 100 * low, 100 * high,
              100.0 * static_cast<double>(unknown) / n);
  std::printf("processor time per deal: median %.3f ms, 90th percentile %.3f ms, 99th percentile %.3f ms, most %.3f ms\n",
              Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0.99), ms.back());
  std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// Processor time of this thread, so that a busy machine does not lengthen the figures.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int SolveDeals(const Options& o) {
  std::vector<double> ms;
  uint64_t won = 0, unknown = 0;
  for (uint64_t deal = o.first; deal <= o.last; ++deal) {
    double begin = CpuMs();
    SolveResult r = Solve(PositionFromDeal(static_cast<uint32_t>(deal), o.rule), o.budget);
    double spent = CpuMs() - begin;
    ms.push_back(spent);
    won += r.verdict == Verdict::winnable;
    unknown += r.verdict == Verdict::unknown;
    std::printf("deal %llu %s %llu nodes %.3f ms\n", static_cast<unsigned long long>(deal),
                VerdictName(r.verdict), static_cast<unsigned long long>(r.nodes), spent);
  }
  PrintSummary(o, won, unknown, ms);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  return o.script ? PrintScript(o) : SolveDeals(o);
}
