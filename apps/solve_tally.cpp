#include "apps/solve_tally.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

const char* VerdictName(Verdict v) {
  return v == Verdict::winnable ? "winnable" : v == Verdict::lost ? "lost" : "unknown";
}

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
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
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

double OwnPeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

std::string DealLine(uint64_t deal, const SolveResult& result, double ms) {
  return Printed("deal %" PRIu64 " %s %" PRIu64 " nodes %.3f ms\n", deal, VerdictName(result.verdict),
                 result.nodes, ms);
}

bool Tally::Count(const std::string& line) {
  uint64_t deal = 0, nodes = 0;
  char verdict[16] = {};
  double spent = 0;
  int end = 0;
  if (std::sscanf(line.c_str(), "deal %" SCNu64 " %15s %" SCNu64 " nodes %lf ms%n", &deal, verdict,
                  &nodes, &spent, &end) != 4 || line.find_first_not_of('\n', static_cast<size_t>(end)) != std::string::npos) {
    return false;
  }
  std::string v = verdict;
  if (v != "winnable" && v != "lost" && v != "unknown") return false;
  if (!deals.insert(deal).second) return false;
  won += v == "winnable";
  unknown += v == "unknown";
  ms.push_back(spent);
  return true;
}

// A run's summary names the rule and budget its lines were searched under, and its peak memory.
bool Tally::Settings(const std::string& line, bool& named, std::string& error) {
  unsigned long long count = 0, lineBudget = 0;
  int lineRule = 0;
  double peak = 0;
  if (std::sscanf(line.c_str(), "peak memory %lf MB", &peak) == 1) {
    peakMb = std::max(peakMb, peak);
  } else if (std::sscanf(line.c_str(), "deals %llu under rule %d, budget %llu positions", &count, &lineRule, &lineBudget) == 3) {
    if (settingsRead && (lineRule != rule || lineBudget != budget)) {
      error = "searched under another rule or budget than the runs before";
      return false;
    }
    settingsRead = named = true;
    rule = lineRule;
    budget = lineBudget;
  }
  return true;
}

bool Tally::Read(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  bool named = false;
  std::string line;
  uint64_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("deal ", 0) == 0 && !Count(line)) {
      error = path + ": line " + std::to_string(number) + ": not a deal's line, or a deal counted before";
      return false;
    }
    if (!Settings(line, named, error)) {
      error = path + ": line " + std::to_string(number) + ": " + error;
      return false;
    }
  }
  if (in.bad()) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!named) error = path + ": no summary line naming the rule and budget";
  return named;
}

std::string Tally::Summary() const {
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double n = static_cast<double>(sorted.size());
  std::string text = Printed("deals %zu under rule %d, budget %" PRIu64 " positions\n", sorted.size(), rule, budget);
  if (!sorted.empty()) {
    double low = 0, high = 0;
    Interval(static_cast<double>(won), n, low, high);
    text += Printed("winnable %.2f %% (95 %% interval %.2f..%.2f %%), undecided %.2f %%\n",
                    100.0 * static_cast<double>(won) / n, 100 * low, 100 * high,
                    100.0 * static_cast<double>(unknown) / n);
    text += Printed("processor time per deal: median %.3f ms, 90th percentile %.3f ms, 99th percentile %.3f ms, most %.3f ms\n",
                    Percentile(sorted, 0.5), Percentile(sorted, 0.9), Percentile(sorted, 0.99), sorted.back());
  }
  text += Printed("peak memory %.1f MB\n", peakMb >= 0 ? peakMb : OwnPeakMb());
  return text;
}
