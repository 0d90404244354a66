// The page's verdict worker: the solver alone, in a module of its own that
// hosts/web/verdict_worker.js drives, one position at a time. The game's module holds no solver.
#include <emscripten.h>

#include "solver/solver.h"

namespace {

SolverPosition question;
// What this worker's searches proved, for the later positions of the same deal.
SolverProofs proofs;

}  // namespace

extern "C" {

// Where the worker copies the position the game sent, byte for byte, and how many bytes it is.
EMSCRIPTEN_KEEPALIVE SolverPosition* verdict_question() { return &question; }
EMSCRIPTEN_KEEPALIVE int verdict_question_size() { return static_cast<int>(sizeof question); }

// The verdict as the game's Verdict numbers it.
EMSCRIPTEN_KEEPALIVE int verdict_solve(double budget) {
  return static_cast<int>(Solve(question, static_cast<uint64_t>(budget), nullptr, {}, &proofs).verdict);
}

// The deal has ended.
EMSCRIPTEN_KEEPALIVE void verdict_forget() { proofs.Clear(); }
}
