/*
 * Turns deal results into text lines, reads such lines back, and sums them into a printed summary.
 * RunLine and DealLine write what ParseRunLine and ParseDealLine take apart with a Reader, so the
 * wording of each pair must change together. Parsed or fresh results enter a Tally through Count,
 * and tallies from several sources join through Merge. Summary then adds the peak memory to the
 * text from Figures.
 */
#include "apps/solve_tally.h"

#include <sys/resource.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "game/records.h"
#include "solver/deep.h"

namespace {

// ParseDealLine looks for these same words.
const char* VerdictName(Verdict v) {
  return v == Verdict::winnable ? "winnable" : v == Verdict::lost ? "lost" : "unknown";
}

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  // Text past 511 characters would be cut without notice, so a longer format needs a larger
  // buffer.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Wilson's score interval at 95 %.
void Interval(double hits, double n, double& low, double& high) {
  const double z = 1.96;
  // n must not be zero; Figures returns before calling for an empty tally. With 0 hits of 10 the
  // centre and half are both about 0.139, giving 0..0.277 rather than a zero width.
  double p = hits / n;
  double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

double OwnPeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts ru_maxrss in kilobytes.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Ms(uint64_t microseconds) { return static_cast<double>(microseconds) / 1000.0; }

// A cursor over a line that takes it only as it was written: words, numbers without sign or
// leading zero, and fixed text.
struct Reader {
  std::string_view rest;

  bool Text(std::string_view text) {
    // A mismatch consumes nothing, so callers can try another text at the same place.
    if (rest.substr(0, text.size()) != text) return false;
    rest.remove_prefix(text.size());
    return true;
  }

  bool Number(uint64_t most, uint64_t& value) {
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0 || digits > 20 || (digits > 1 && rest[0] == '0')) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < digits; ++i) {
      uint64_t digit = static_cast<uint64_t>(rest[i] - '0');
      // Tests v * 10 + digit > most without overflowing; the first half keeps most - digit from
      // wrapping. With most 25, "26" fails at the 6, as 2 > (25 - 6) / 10 = 1, while "25" passes.
      if (digit > most || v > (most - digit) / 10) return false;
      v = v * 10 + digit;
    }
    value = v;
    rest.remove_prefix(digits);
    return true;
  }

  // The time as "%.3f" writes it, in thousandths; far longer than any search takes is refused.
  bool Thousandths(uint64_t& value) {
    uint64_t whole = 0, part = 0;
    if (!Number(999'999'999'999, whole) || !Text(".")) return false;
    // Three digits are taken; a fourth stays in rest and fails the caller's next text.
    if (rest.size() < 3 || rest.substr(0, 3).find_first_not_of("0123456789") != std::string_view::npos) return false;
    part = static_cast<uint64_t>((rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0'));
    rest.remove_prefix(3);
    // "12.345" becomes 12 * 1000 + 345 = 12345.
    value = whole * 1000 + part;
    return true;
  }

  // Up to the text that ends the word.
  bool Until(std::string_view end, std::string& word) {
    size_t at = rest.find(end);
    if (at == 0 || at == std::string_view::npos) return false;
    word = rest.substr(0, at);
    rest.remove_prefix(at);
    return word.find_first_not_of("0123456789.") == std::string::npos;
  }
};

// Part of the record's equality: a changed wording makes new records differ from saved ones.
const char* const searchNamed = "every reduction, the lost positions of a deal all kept";

}  // namespace

RunRecord ThisSearch(int rule, uint64_t budget, uint64_t deepLimit, uint64_t tableMb) {
  // A plain search stores table size 0 whatever was passed, so that setting cannot make two plain
  // records unequal.
  return RunRecord{PARVENNA_VERSION, rule, budget, searchNamed, deepLimit, deepLimit != 0 ? tableMb : 0};
}

uint64_t MostNodes(const RunRecord& r) {
  return r.deepLimit != 0 ? SolveDeepMostNodes(r.budget, r.deepLimit) : r.budget;
}

std::string RunLine(const RunRecord& r, uint64_t first, uint64_t last) {
  std::string deep;
  if (r.deepLimit != 0) {
    deep = "deep to " + std::to_string(r.deepLimit) + " positions in a table of " + std::to_string(r.tableMb) +
           " MB a job, ";
  }
  return "run of parvenna-solve " + r.version + ": deals " + std::to_string(first) + ".." +
         std::to_string(last) + " under rule " + std::to_string(r.rule) + ", budget " +
         std::to_string(r.budget) + " positions, " + deep + r.search + "\n";
}

// On false the outputs may already be partly overwritten, so they are usable only after true.
bool ParseRunLine(std::string_view line, RunRecord& r, uint64_t& first, uint64_t& last) {
  Reader in{line};
  uint64_t rule = 0;
  if (!in.Text("run of parvenna-solve ") || !in.Until(":", r.version) || !in.Text(": deals ") ||
      !in.Number(UINT32_MAX, first) || !in.Text("..") || !in.Number(UINT32_MAX, last) ||
      last < first || !in.Text(" under rule ") || !in.Number(dealRuleCount - 1, rule) || !in.Text(", budget ") ||
      !in.Number(UINT64_MAX, r.budget) || r.budget == 0 || !in.Text(" positions, ")) {
    return false;
  }
  // Clears what a reused record held, since a plain run's line has no deep part to overwrite it.
  r.deepLimit = r.tableMb = 0;
  // Without "deep to " the whole condition is false and parsing goes on as plain; with it, the
  // rest of the clause is compulsory.
  if (in.Text("deep to ") &&
      (!in.Number(UINT64_MAX, r.deepLimit) || r.deepLimit == 0 || !in.Text(" positions in a table of ") ||
       !in.Number(UINT64_MAX >> 20, r.tableMb) || r.tableMb == 0 || !in.Text(" MB a job, "))) {
    return false;
  }
  if (in.rest.empty()) return false;
  r.rule = static_cast<int>(rule);
  r.search = in.rest;
  for (char c : r.search) {
    // Bytes above 0x7e are refused whether char is signed (negative, so below 0x20) or unsigned.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

std::string DealLine(uint64_t deal, const SolveResult& result, double ms) {
  // A negative time would print a minus sign, which Reader::Number refuses.
  return Printed("deal %" PRIu64 " %s %" PRIu64 " nodes %.3f ms\n", deal, VerdictName(result.verdict),
                 result.nodes, std::max(ms, 0.0));
}

bool ParseDealLine(std::string_view line, DealResult& d) {
  Reader in{line};
  if (!in.Text("deal ") || !in.Number(UINT32_MAX, d.deal) || !in.Text(" ")) return false;
  if (in.Text("winnable ")) {
    d.verdict = Verdict::winnable;
  } else if (in.Text("lost ")) {
    d.verdict = Verdict::lost;
  } else if (in.Text("unknown ")) {
    d.verdict = Verdict::unknown;
  } else {
    return false;
  }
  return in.Number(UINT64_MAX, d.nodes) && in.Text(" nodes ") && in.Thousandths(d.microseconds) &&
         in.Text(" ms") && in.rest.empty();
}

void Tally::Count(const DealResult& d) {
  // Lost deals have no counter of their own; they only raise the count in times, the divisor for
  // both percentages.
  won += d.verdict == Verdict::winnable;
  unknown += d.verdict == Verdict::unknown;
  times.Add(d.microseconds);
}

// Rule, budget and deepLimit are not compared, so the caller must merge only tallies of like runs.
// A peak of -1, none noted, loses to any real one.
void Tally::Merge(const Tally& other) {
  won += other.won;
  unknown += other.unknown;
  times.Merge(other.times);
  peakMb = std::max(peakMb, other.peakMb);
}

void Tally::NotePeak(double mb) { peakMb = std::max(peakMb, mb); }

std::string Tally::Figures() const {
  uint64_t count = times.Count();
  std::string text = Printed("deals %" PRIu64 " under rule %d, budget %" PRIu64 " positions", count, rule, budget);
  text += deepLimit != 0 ? Printed(", deep to %" PRIu64 " positions\n", deepLimit) : "\n";
  if (count == 0) return text;
  double n = static_cast<double>(count);
  double low = 0, high = 0;
  Interval(static_cast<double>(won), n, low, high);
  text += Printed("winnable %.2f %% (95 %% interval %.2f..%.2f %%), undecided %.2f %%\n",
                  100.0 * static_cast<double>(won) / n, 100 * low, 100 * high,
                  100.0 * static_cast<double>(unknown) / n);
  text += Printed("processor time per deal: median %.3f ms, 90th percentile %.3f ms, 99th percentile %.3f ms, most %.3f ms\n",
                  Ms(times.Percentile(0.5)), Ms(times.Percentile(0.9)), Ms(times.Percentile(0.99)), Ms(times.Most()));
  return text;
}

std::string Tally::Summary(bool saved) const {
  if (saved && peakMb < 0) return Figures() + "peak memory unknown: no run read got to its summary\n";
  // A noted peak takes precedence over this process's own, which is asked for only when none was
  // noted.
  return Figures() + Printed("peak memory %.1f MB\n", peakMb >= 0 ? peakMb : OwnPeakMb());
}
