// parvenna-solve's lines and summary: the record a run begins with, a line per deal, and the
// summary made from such lines, whether just written or read back from saved runs. Used by
// parvenna-solve.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/solve_times.h"
#include "solver/solver.h"

// What a run was searched under, which pieces must share to be summed up as one run: with the
// same of each, a deal gets the same answer on any machine.
struct RunRecord {
  std::string version;  // the program's
  int rule = 2;
  uint64_t budget = 1;
  std::string search;  // the reductions and the way the table of lost positions is kept
  // A deep search's last round and each job's table, on which its answers may depend; 0 for a
  // plain one, whose table always holds every proof.
  uint64_t deepLimit = 0;
  uint64_t tableMb = 0;
  bool operator==(const RunRecord&) const = default;
};

// This program's record for a rule and budget, and for a deep search its limit and table.
RunRecord ThisSearch(int rule, uint64_t budget, uint64_t deepLimit = 0, uint64_t tableMb = 0);
// The most positions a deal's search under the record may count.
uint64_t MostNodes(const RunRecord& record);
// The first line of a run of deals first..last.
std::string RunLine(const RunRecord& record, uint64_t first, uint64_t last);
// Reads a line as RunLine writes it (without its end); false for any other.
bool ParseRunLine(std::string_view line, RunRecord& record, uint64_t& first, uint64_t& last);

struct DealResult {
  uint64_t deal = 0;
  Verdict verdict = Verdict::unknown;
  uint64_t nodes = 0;
  uint64_t microseconds = 0;  // of processor time
};

std::string DealLine(uint64_t deal, const SolveResult& result, double ms);
// Reads a line as DealLine writes it (without its end); false for any other.
bool ParseDealLine(std::string_view line, DealResult& result);

class Tally {
 public:
  Tally(int rule, uint64_t budget, uint64_t deepLimit = 0) : rule(rule), budget(budget), deepLimit(deepLimit) {}
  void Count(const DealResult& result);
  void Merge(const Tally& other);
  void NotePeak(double mb);
  uint64_t Deals() const { return times.Count(); }
  // The summary's lines; the last is the peak memory: of this process for a run it makes, of
  // the runs read back for saved ones, "unknown" when none of them got to its summary.
  std::string Summary(bool saved = false) const;
  // The same without the peak memory, which differs from process to process.
  std::string Figures() const;

 private:
  int rule;
  uint64_t budget;
  uint64_t deepLimit;
  uint64_t won = 0, unknown = 0;
  DealTimes times;
  double peakMb = -1;
};
