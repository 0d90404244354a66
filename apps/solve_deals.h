// parvenna-solve over a range of deals: the run's record, then jobs that search deals side by
// side, each deal's line written as soon as it and those before it are decided, and the summary
// at the end or when a signal stops the run. Used by parvenna-solve.
#pragma once
#include <cstdint>
#include <string>

struct DealRun {
  int rule;
  uint64_t budget;
  uint64_t tableBytes;  // for each job's table, enough that its budget never fills it
  int jobs;
  uint64_t first, last;
  uint64_t deepLimit = 0;  // rounds of growing budget up to this many positions (solver/deep.h)
};

// The exit status: 0, 3 out of memory, 4 the output lost, 128 + the signal that stopped it, or
// 141 when the reader went away. Writes its own error lines.
int SolveDeals(const DealRun& run);

// Writes and flushes; on failure says why on stderr and ends the program (quietly, with 141,
// when the reader went away).
void WriteOut(const std::string& text);
