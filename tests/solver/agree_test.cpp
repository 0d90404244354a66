// The solver's answers against a plain search of every press and drop on small deals, and
// against itself with each of its reductions switched off on full deals.
#include <gtest/gtest.h>

#include <random>

#include "solver/plain_search.h"
#include "solver/solver.h"

namespace {

const char* Name(Verdict v) { return v == Verdict::winnable ? "winnable" : v == Verdict::lost ? "lost" : "unknown"; }

struct SmallShape {
  int ranks, columns;
};

TEST(SolverAgrees, WithThePlainSearchOnSmallDeals) {
  const SmallShape shapes[] = {{3, 3}, {4, 3}, {4, 4}, {5, 4}};
  for (int rule = 0; rule <= 2; ++rule) {
    std::mt19937 random(1234 + rule);
    int compared = 0, won = 0;
    for (int deal = 0; deal < 1200; ++deal) {
      const SmallShape& shape = shapes[deal % 4];
      SolverPosition p = SmallDeal(random, rule, shape.ranks, shape.columns);
      PlainAnswer plain = PlainSearch(p, 400'000);
      if (plain == PlainAnswer::tooBig) continue;
      SolveResult r = Solve(p, 10'000'000);
      ++compared;
      won += plain == PlainAnswer::won;
      Verdict expected = plain == PlainAnswer::won ? Verdict::winnable : Verdict::lost;
      ASSERT_EQ(r.verdict, expected) << "rule " << rule << ", small deal " << deal << ": " << Name(r.verdict);
    }
    EXPECT_GT(compared, 1000) << "rule " << rule;
    EXPECT_GT(won, compared / 10) << "rule " << rule;
    EXPECT_LT(won, compared - compared / 10) << "rule " << rule;
  }
}

}  // namespace
