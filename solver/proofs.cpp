#include "solver/proofs.h"

#include <algorithm>

namespace {

// A key names face-down cards by their count and stock cards by their position, so proofs of one
// position hold for another when their face-down cards are the first ones of a single column
// and their stock cards agree where both have one.
bool Agrees(const SolverProofs::Held& held, const Board& b, const Layout& layout) {
  if (held.rule != layout.rule || held.columns != layout.columns) return false;
  for (int c = 0; c < layout.columns; ++c) {
    int common = std::min(held.down[c], b.down[c]);
    if (!std::equal(b.card[c], b.card[c] + common, held.downCard[c])) return false;
  }
  for (uint32_t k = 1; k <= solverStockSize; ++k) {
    bool present = (b.stockMask & (1u << (k - 1))) != 0;
    if (present && held.stockCard[k] != 0 && held.stockCard[k] != layout.stockCard[k]) return false;
  }
  return true;
}

void Learn(SolverProofs::Held& held, const Board& b, const Layout& layout) {
  held.bound = true;
  held.rule = layout.rule;
  held.columns = layout.columns;
  for (int c = 0; c < layout.columns; ++c) {
    if (b.down[c] <= held.down[c]) continue;
    std::copy(b.card[c], b.card[c] + b.down[c], held.downCard[c]);
    held.down[c] = b.down[c];
  }
  for (uint32_t k = 1; k <= solverStockSize; ++k) {
    if ((b.stockMask & (1u << (k - 1))) != 0) held.stockCard[k] = layout.stockCard[k];
  }
}

void Forget(SolverProofs::Held& held) {
  held.lost.Clear();
  held.bound = false;
  std::fill(std::begin(held.down), std::end(held.down), 0);
  std::fill(std::begin(held.stockCard), std::end(held.stockCard), 0);
}

}  // namespace

void BindProofs(SolverProofs::Held& held, const Board& b, const Layout& layout) {
  if (held.bound && !Agrees(held, b, layout)) Forget(held);
  Learn(held, b, layout);
}

SolverProofs::SolverProofs(uint64_t maxBytes) : state(std::make_unique<Held>(maxBytes)) {}
SolverProofs::~SolverProofs() = default;

void SolverProofs::Clear() { Forget(*state); }
void SolverProofs::ShrinkTo(uint64_t maxBytes) { state->lost.ShrinkTo(maxBytes); }
uint64_t SolverProofs::Bytes() const { return state->lost.Bytes(); }
