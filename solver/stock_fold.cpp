/*
 * Works out which stock cards a player can bring to the waste and where the cursor goes. Position
 * p of the stock is bit p - 1 of a mask, and cursor 0 stands before the first card. PressNext
 * makes one press, ReachableStock gathers the cards that presses arrive at without stepping
 * through them, and CursorClass merges cursors with equal reach.
 */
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

// Every third present card from index i on, clamped to the last one.
uint32_t EveryThird(const int (&where)[solverStockSize + 1], int n, int i) {
  uint32_t reach = 0;
  while (i < n) {
    // With seven cards, i = 0 gives indexes 3, 6, 7 and i = 4 gives only 7.
    i = i + 3 < n ? i + 3 : n;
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

int StepForward(int rule, uint32_t mask, int pos) {
  if (mask == 0) return pos;
  if (std::popcount(mask) == 1 && Present(mask, pos)) return pos;
  do {
    ++pos;
    // Past the end only rule 0 wraps; otherwise StepBack finds the last present card, so further
    // steps stay there.
    if (pos > solverStockSize) pos = rule == 0 ? 1 : StepBack(mask, pos);
  } while (!Present(mask, pos));
  return pos;
}

int StepThree(int rule, uint32_t mask, int pos) {
  for (int step = 0; step < 3; ++step) pos = StepForward(rule, mask, pos);
  return pos;
}

}  // namespace

uint32_t ReachableStock(int rule, uint32_t mask, int cursor) {
  uint32_t waste = Present(mask, cursor) ? Bit(cursor) : 0;
  if (rule == 0) return mask;
  if (rule == 1) return waste | (mask & (~0u << cursor));
  if (rule != 2) return waste;
  int where[solverStockSize + 1];
  int n = PresentPositions(mask, where);
  return waste | EveryThird(where, n, CardsUpTo(mask, cursor)) | EveryThird(where, n, 0);
}

int CursorAfterTake(uint32_t mask, int pos) {
  if (mask == 0) return 0;
  // StepBack looks below pos first, so the result is the same whether or not mask still holds the
  // taken card.
  return StepBack(mask, pos);
}

int CursorClass(int rule, uint32_t mask, int cursor) {
  if (mask == 0 || rule == 0) return 0;
  if (rule == 1) return cursor == 0 ? std::countr_zero(mask) + 1 : cursor;
  if (rule != 2) return cursor;
  int i = CardsUpTo(mask, cursor);
  // Every third card and the last one lie on the pass from the start, so such a cursor reaches
  // nothing that 0 does not.
  bool onCycle = cursor == 0 || i % 3 == 0 || i == std::popcount(mask);
  return onCycle ? 0 : cursor;
}

int PressNext(int rule, uint32_t mask, int cursor) {
  if (rule == 0) return StepForward(rule, mask, cursor);
  if (rule == 1) return cursor >= solverStockSize ? cursor : StepForward(rule, mask, cursor);
  if (rule != 2) return cursor;
  int turned = StepThree(rule, mask, cursor);
  // At the last card three steps go nowhere, so the press starts over from 0.
  return turned != cursor ? turned : StepThree(rule, mask, 0);
}
