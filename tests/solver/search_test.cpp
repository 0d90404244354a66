// The search as the window's worker uses it: stopped by its budget or by cancel, and run on
// several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "shell/solver_position.h"
#include "solver/solver.h"
#include "solver/suite_rules.h"

namespace {

// Rule 2, deal 16 takes millions of positions to decide.
const SolverPosition hard = PositionFromDeal(16, 2);

TEST(SolverSearch, StopsAtItsBudget) {
  SolveResult r = Solve(hard, 5'000);
  EXPECT_EQ(r.verdict, Verdict::unknown);
  EXPECT_EQ(r.nodes, 5'000u);
  EXPECT_TRUE(r.line.empty());
}

// A budget that runs out anywhere, in the relaxed game's passes or the rule's own, leaves the
// answer undecided, never wrong.
class SolverSearchBudget : public testing::TestWithParam<SuiteRule> {};

TEST_P(SolverSearchBudget, ASmallBudgetAnswersAsALargeOneOrNothing) {
  for (uint32_t deal = 1; deal <= 12; ++deal) {
    SolverPosition p = DealUnder(deal, GetParam());
    Verdict full = Solve(p, 2'000'000).verdict;
    for (uint64_t budget : {1, 10, 100, 1'000, 3'000, 10'000}) {
      SolveResult r = Solve(p, budget);
      EXPECT_LE(r.nodes, budget);
      if (r.verdict != Verdict::unknown) {
        EXPECT_EQ(r.verdict, full) << "deal " << deal << ", budget " << budget;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, SolverSearchBudget, testing::ValuesIn(SuiteRules()), SuiteRuleName);

TEST(SolverSearch, StopsWhenCancelled) {
  std::atomic<bool> cancel{true};
  SolveResult r = Solve(hard, 100'000'000, &cancel);
  EXPECT_EQ(r.verdict, Verdict::unknown);
  EXPECT_LE(r.nodes, 1024u);
}

// Deal 49 under rule 2: the plain move order buries its win under a part it cannot finish in
// millions of positions; passes in other orders find it in a few thousand.
TEST(SolverSearch, RestartsFindTheWinThePlainOrderBuries) {
  const SolverPosition buried = PositionFromDeal(49, 2);
  SolverReductions plain;
  plain.restarts = false;
  EXPECT_EQ(Solve(buried, 100'000, nullptr, plain).verdict, Verdict::unknown);
  SolveResult r = Solve(buried, 100'000);
  EXPECT_EQ(r.verdict, Verdict::winnable);
  EXPECT_FALSE(r.line.empty());
}

TEST(SolverSearch, ThreadsSearchSideBySide) {
  std::vector<SolveResult> alone, together(6);
  for (uint32_t seed = 1; seed <= 6; ++seed) alone.push_back(Solve(PositionFromDeal(seed, 1), 300'000));
  std::vector<std::thread> threads;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    threads.emplace_back([seed, &together] { together[seed - 1] = Solve(PositionFromDeal(seed, 1), 300'000); });
  }
  for (std::thread& t : threads) t.join();
  for (size_t k = 0; k < alone.size(); ++k) {
    EXPECT_EQ(together[k].verdict, alone[k].verdict) << "deal " << k + 1;
    EXPECT_EQ(together[k].nodes, alone[k].nodes) << "deal " << k + 1;
  }
}

}  // namespace
