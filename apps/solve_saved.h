// parvenna-solve --summary: saved runs read back, exactly as runs write them. Used by
// parvenna-solve.
#pragma once
#include <string>
#include <vector>

#include "apps/solve_tally.h"

struct SavedRuns {
  RunRecord record;  // what every run read was searched under
  Tally tally{2, 1};
  // A line for each run that did not get through its deals: how far it came, what is left.
  std::vector<std::string> notes;
};

// Reads the files, each holding one run or more one after another; false with the file, the
// line and why at the first line that no run writes, or at a deal counted twice.
bool ReadSavedRuns(const std::vector<std::string>& paths, SavedRuns& saved, std::string& error);
