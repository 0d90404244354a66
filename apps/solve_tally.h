// parvenna-solve's lines and summary: a line per deal, and the summary made from such lines,
// whether just written or read back from saved runs. Used by parvenna-solve.
#pragma once
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "solver/solver.h"

std::string DealLine(uint64_t deal, const SolveResult& result, double ms);

class Tally {
 public:
  Tally(int rule, uint64_t budget) : rule(rule), budget(budget) {}
  // Counts a line as DealLine writes it; false for any other line.
  bool Count(const std::string& line);
  // Reads a saved run: its deal lines, its rule, budget and peak memory; false with the reason.
  bool Read(const std::string& path, std::string& error);
  // The summary, with the peak memory of this process when no saved run gave one.
  std::string Summary() const;
  bool Empty() const { return ms.empty(); }

 private:
  bool Settings(const std::string& line, bool& named, std::string& error);
  int rule;
  uint64_t budget;
  bool settingsRead = false;
  uint64_t won = 0, unknown = 0;
  std::vector<double> ms;
  std::set<uint64_t> deals;
  double peakMb = -1;
};
