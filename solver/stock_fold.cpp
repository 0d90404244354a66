#include <bit>

#include "solver/board.h"

namespace {

uint32_t Bit(int pos) { return 1u << (pos - 1); }
bool Present(uint32_t mask, int pos) { return pos >= 1 && (mask & Bit(pos)) != 0; }

// Present cards at positions 1..pos.
int CardsUpTo(uint32_t mask, int pos) {
  return pos <= 0 ? 0 : std::popcount(mask & (pos >= 32 ? ~0u : (1u << pos) - 1));
}

// The positions of the present cards, P[1..n].
int PresentPositions(uint32_t mask, int (&where)[solverStockSize + 1]) {
  int n = 0;
  for (uint32_t m = mask; m != 0; m &= m - 1) where[++n] = std::countr_zero(m) + 1;
  return n;
}

// Every `every`-th present card from index i on, clamped to the last one.
uint32_t EveryNth(const int (&where)[solverStockSize + 1], int n, int i, int every) {
  uint32_t reach = 0;
  while (i < n) {
    i = i + every < n ? i + every : n;
    reach |= Bit(where[i]);
  }
  return reach;
}

int StepBack(uint32_t mask, int pos) {
  if (mask == 0) return pos;
  do {
    --pos;
  } while (pos > 0 && !Present(mask, pos));
  return pos;
}

// On to the next present card; at the end one card at a time with unlimited passes goes on to
// the first, and any other rule stays on the last.
int StepForward(const SolverStockRule& rule, uint32_t mask, int pos) {
  if (mask == 0) return pos;
  if (std::popcount(mask) == 1 && Present(mask, pos)) return pos;
  do {
    ++pos;
    if (pos > solverStockSize) pos = AllStockInReach(rule) ? 1 : StepBack(mask, pos);
  } while (!Present(mask, pos));
  return pos;
}

int StepBy(const SolverStockRule& rule, uint32_t mask, int pos) {
  for (int step = 0; step < rule.turned; ++step) pos = StepForward(rule, mask, pos);
  return pos;
}

// The position of the present card P[i].
int PositionOfCard(uint32_t mask, int i) {
  for (int k = 1; k < i; ++k) mask &= mask - 1;
  return std::countr_zero(mask) + 1;
}

}  // namespace

// With P[1..n] present and i of them at or before the cursor, a press turns on to P[i + turned]
// (clamped to P[n]); with unlimited passes a press from P[n] starts again at P[turned].
uint32_t ReachableStock(const SolverStockRule& rule, uint32_t mask, int cursor) {
  if (AllStockInReach(rule)) return mask;
  uint32_t waste = Present(mask, cursor) ? Bit(cursor) : 0;
  if (rule.turned < 1) return waste;
  int where[solverStockSize + 1];
  int n = PresentPositions(mask, where);
  uint32_t reach = waste | EveryNth(where, n, CardsUpTo(mask, cursor), rule.turned);
  return rule.unlimitedPasses ? reach | EveryNth(where, n, 0, rule.turned) : reach;
}

int CursorAfterTake(uint32_t mask, int pos) {
  if (mask == 0) return 0;
  // StepBack looks below pos first, so the result is the same whether or not mask still holds the
  // taken card.
  return StepBack(mask, pos);
}

// With unlimited passes the cursors on the cycle of presses (0, P[turned], P[2 * turned], ...,
// P[n]) reach its cards and nothing else; once through, an empty waste is the waste at
// P[turned], which the first press turns to.
int CursorClass(const SolverStockRule& rule, uint32_t mask, int cursor) {
  if (mask == 0 || AllStockInReach(rule)) return 0;
  if (rule.turned < 1) return cursor;
  int n = std::popcount(mask);
  if (!rule.unlimitedPasses) return cursor == 0 ? PositionOfCard(mask, rule.turned < n ? rule.turned : n) : cursor;
  int i = CardsUpTo(mask, cursor);
  bool onCycle = cursor == 0 || i % rule.turned == 0 || i == n;
  return onCycle ? 0 : cursor;
}

// A rule that turns no card (no rule of the game) leaves the cursor where it is.
int PressNext(const SolverStockRule& rule, uint32_t mask, int cursor) {
  if (rule.turned < 1 || (!rule.unlimitedPasses && cursor >= solverStockSize)) return cursor;
  int turned = StepBy(rule, mask, cursor);
  if (!rule.unlimitedPasses || AllStockInReach(rule) || turned != cursor) return turned;
  return StepBy(rule, mask, 0);
}
