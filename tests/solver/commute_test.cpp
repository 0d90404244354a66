// Moves in one order: a move tried and lost before another has a counterpart after it that
// meets a position following the first, and two stock moves taken in either order meet but for
// the cursor. Checked on every pair of moves along random games.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/board.h"
#include "solver/moves.h"
#include "solver/suite_rules.h"

namespace {

bool Same(const Board& x, const Board& y, const Layout& layout) {
  if (!std::equal(x.home, x.home + 4, y.home) || x.stockMask != y.stockMask || x.cursor != y.cursor) return false;
  for (int c = 0; c < layout.columns; ++c) {
    if (x.count[c] != y.count[c] || x.down[c] != y.down[c]) return false;
    if (!std::equal(x.card[c], x.card[c] + x.count[c], y.card[c])) return false;
  }
  return true;
}

Board After(Board b, const Layout& layout, const Move& m) {
  ApplyMove(b, layout, m, true);
  return b;
}

// Every legal move, none left out as unneeded and every empty column a target.
int AllMoves(const Board& b, const Layout& layout, Move (&moves)[maxMoves]) {
  SolverReductions none;
  none.onDemand = none.symmetry = false;
  return GenerateMoves(b, layout, none, moves);
}

bool IsMove(const Move& m, const Move* moves, int n) {
  return std::any_of(moves, moves + n, [&m](const Move& x) { return x.from == m.from && x.to == m.to && x.pos == m.pos; });
}

struct Met {
  int pairs = 0, movedAlong = 0, eitherWay = 0;
};

// Two stock moves taken in either order: the positions differ at most in the cursor, and every
// card that the first order's cursor reaches leads to one position from both.
void CheckEitherWay(const Board& q, const Layout& layout, const Move& a, const Move& b, Met& met) {
  if (a.from != wasteSource || b.from != wasteSource) return;
  if (!TakenEitherWay(a, b, ReachAfterTake(layout, q, a.pos, true), ReachAfterTake(layout, q, b.pos, true))) return;
  ++met.eitherWay;
  Board afterA = After(q, layout, a), afterB = After(q, layout, b);
  Move next[maxMoves];
  ASSERT_TRUE(IsMove(b, next, AllMoves(afterA, layout, next)));
  ASSERT_TRUE(IsMove(a, next, AllMoves(afterB, layout, next)));
  Board lostOrder = After(afterA, layout, b), waiting = After(afterB, layout, a);
  Board cursorAside = waiting;
  cursorAside.cursor = lostOrder.cursor;
  ASSERT_TRUE(Same(cursorAside, lostOrder, layout));
  uint32_t reach = ReachHadTakenLast(layout, waiting, b.pos, true);
  ASSERT_EQ(reach, ReachableStock(layout.rule, lostOrder.stockMask, lostOrder.cursor));
  int n = AllMoves(waiting, layout, next);
  for (int k = 0; k < n; ++k) {
    if (next[k].from != wasteSource || (reach & 1u << (next[k].pos - 1)) == 0) continue;
    ASSERT_TRUE(Same(After(waiting, layout, next[k]), After(lostOrder, layout, next[k]), layout));
  }
}

// For every pair a, b: where the counterpart of a leads after b, some move after a leads too.
void CheckPosition(const Board& q, const Layout& layout, Met& met) {
  Move moves[maxMoves];
  int n = AllMoves(q, layout, moves);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      CheckEitherWay(q, layout, moves[i], moves[j], met);
      Move a = moves[i];
      if (!Counterpart(layout, a, moves[j], true)) continue;
      Board afterB = After(q, layout, moves[j]);
      Move next[maxMoves];
      // One that is no move (the same stock card, a run onto itself) is never met.
      if (!IsMove(a, next, AllMoves(afterB, layout, next))) continue;
      ++met.pairs;
      met.movedAlong += a.to != moves[i].to;
      Board meet = After(afterB, layout, a);
      Board afterA = After(q, layout, moves[i]);
      int k = AllMoves(afterA, layout, next);
      ASSERT_TRUE(std::any_of(next, next + k, [&](const Move& m) { return Same(After(afterA, layout, m), meet, layout); }))
          << "move " << +moves[i].from << "->" << +moves[i].to << " before "
          << +moves[j].from << "->" << +moves[j].to;
    }
  }
}

class SolverCommute : public testing::TestWithParam<SuiteRule> {};

TEST_P(SolverCommute, ACounterpartMeetsAPositionAfterTheMoveItStandsFor) {
  const SuiteRule& rule = GetParam();
  std::mt19937 random(77 + rule.index);
  Met met;
  for (uint32_t deal = 1; deal <= 40; ++deal) {
    Layout layout;
    Board b = BoardFromPosition(DealUnder(deal, rule), layout);
    b.cursor = static_cast<uint8_t>(CursorClass(rule.rule, b.stockMask, b.cursor));
    for (int step = 0; step < 80; ++step) {
      CheckPosition(b, layout, met);
      if (HasFatalFailure()) return;
      Move moves[maxMoves];
      int n = AllMoves(b, layout, moves);
      if (n == 0) break;
      b = After(b, layout, moves[random() % n]);
    }
  }
  EXPECT_GT(met.pairs, 1000);
  EXPECT_GT(met.movedAlong, 20) << "too few runs carried to check";
  // Every third card once through never leaves two stock cards each within reach after the other.
  if (rule.rule != SolverStockRule{3, false}) {
    EXPECT_GT(met.eitherWay, 100) << "too few stock moves taken either way";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, SolverCommute, testing::ValuesIn(SuiteRules()), SuiteRuleName);

}  // namespace
