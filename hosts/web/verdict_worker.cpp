// The page's verdict worker: the solver alone, in a module of its own that verdict_worker.js
// drives, one position at a time. The game's module holds no solver.
#include <emscripten.h>

#include <vector>

#include "solver/deep.h"

namespace {

// The proofs within the page's memory, a table growing beside the one it replaces included: a
// worker's memory never shrinks, so this is what a deal that makes it think longest leaves.
constexpr uint64_t pageDeepMemory = uint64_t{512} << 20;

SolverPosition question;
std::vector<SolverMove> line;  // the last win found
// What this worker's searches proved, for the later positions of the same deal.
SolverProofs proofs(pageDeepMemory);

}  // namespace

extern "C" {

// Where the worker copies the position the game sent, byte for byte, and how many bytes it is.
EMSCRIPTEN_KEEPALIVE SolverPosition* verdict_question() { return &question; }
EMSCRIPTEN_KEEPALIVE int verdict_question_size() { return static_cast<int>(sizeof question); }

// The verdict as the game's Verdict numbers it, after rounds from budget up to limit positions.
EMSCRIPTEN_KEEPALIVE int verdict_solve(double budget, double limit) {
  SolveResult result = SolveDeep(question, static_cast<uint64_t>(budget), static_cast<uint64_t>(limit), nullptr, proofs);
  line = std::move(result.line);
  return static_cast<int>(result.verdict);
}

// The winning line of the last search, SolverMove by SolverMove as the game holds them.
EMSCRIPTEN_KEEPALIVE const SolverMove* verdict_line() { return line.data(); }
EMSCRIPTEN_KEEPALIVE int verdict_line_size() { return static_cast<int>(line.size() * sizeof(SolverMove)); }

// The deal has ended.
EMSCRIPTEN_KEEPALIVE void verdict_forget() { proofs.Clear(); }
}
