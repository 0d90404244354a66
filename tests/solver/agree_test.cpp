// The solver's answers against a plain search of every press and drop on small deals, and
// against itself with each of its reductions switched off on full deals.
#include <gtest/gtest.h>

#include <random>

#include "solver/plain_search.h"
#include "solver/solver.h"
#include "solver/suite_rules.h"

namespace {

const char* Name(Verdict v) { return v == Verdict::winnable ? "winnable" : v == Verdict::lost ? "lost" : "unknown"; }

struct SmallShape {
  int ranks, columns, deeper;
};

class SolverAgrees : public testing::TestWithParam<SuiteRule> {};

// A thousand small deals under each rule.
TEST_P(SolverAgrees, WithThePlainSearchOnSmallDeals) {
  // The generator is seeded from the rule's index, so a failing deal number comes up again on the
  // next run under the same rule.
  const SuiteRule& rule = GetParam();
  const SmallShape shapes[] = {{4, 3, 2}, {4, 4, 1}, {5, 4, 2}, {5, 4, 1}, {5, 5, 1}, {5, 5, 0}};
  std::mt19937 random(1234 + rule.index);
  int compared = 0, won = 0;
  for (int deal = 0; deal < 1000; ++deal) {
    // The shapes take turns: deal 7 gets shapes[1], four columns of the 4, 4, 1 shape.
    const SmallShape& shape = shapes[deal % std::size(shapes)];
    SolverPosition p = SmallDeal(random, rule.rule, shape.ranks, shape.columns, shape.deeper);
    PlainAnswer plain = PlainSearch(p, 400'000);
    // The deal has already been drawn from the generator, so skipping it does not change the deals
    // after it.
    if (plain == PlainAnswer::tooBig) continue;
    SolveResult r = Solve(p, 10'000'000);
    ++compared;
    won += plain == PlainAnswer::won;
    Verdict expected = plain == PlainAnswer::won ? Verdict::winnable : Verdict::lost;
    // The expected verdict is winnable or lost, so a solver that runs out of its budget fails here
    // too.
    ASSERT_EQ(r.verdict, expected) << "rule " << rule << ", small deal " << deal << ": " << Name(r.verdict);
  }
  // At most 19 of the 1000 deals may be too big for the plain search.
  EXPECT_GT(compared, 980);
  EXPECT_GT(won, compared / 2);
  EXPECT_GT(compared - won, 200) << "too few lost deals to check";
}

// Each reduction may only save work: with it switched off the answers stay the same.
TEST_P(SolverAgrees, WithEachReductionSwitchedOff) {
  const SuiteRule& rule = GetParam();
  using Switch = bool SolverReductions::*;
  // Each name goes with a pointer to its member, through which the loop below clears that one
  // flag.
  const struct {
    const char* name;
    Switch off;
  } reductions[] = {
      {"safe moves", &SolverReductions::safeMoves},   {"safe ranks", &SolverReductions::safeRanks},
      {"symmetry", &SolverReductions::symmetry},     {"cursor classes", &SolverReductions::cursorClasses},
      {"open win", &SolverReductions::openWin},      {"open stock win", &SolverReductions::openStockWin},
      {"lost table", &SolverReductions::lostTable},   {"on demand", &SolverReductions::onDemand},
      {"dead ends", &SolverReductions::deadEnds},     {"waste dead ends", &SolverReductions::wasteDeadEnds},
      {"hidden heads", &SolverReductions::hiddenHeads}, {"stock parents", &SolverReductions::stockParents},
      {"home chains", &SolverReductions::homeChains}, {"empty columns", &SolverReductions::emptyColumns},
      {"stock groups", &SolverReductions::stockGroups}, {"restarts", &SolverReductions::restarts},
      {"independent once", &SolverReductions::independentOnce}, {"relaxation", &SolverReductions::relaxation},
      {"relaxed proofs", &SolverReductions::relaxedProofs},
  };
  // Indexed by whether the verdict is lost: found[0] counts winnable deals, found[1] lost ones.
  int found[2] = {0, 0};
  int decided[std::size(reductions)] = {};
  for (uint32_t seed = 1; seed < 2000 && (found[0] < 8 || found[1] < 8); ++seed) {
    SolverPosition p = DealUnder(seed, rule);
    SolveResult full = Solve(p, 2'000);
    // Unknown must be ruled out first, or it would count as winnable. With found at 8 and 3,
    // further winnable deals are passed over until five more lost ones turn up.
    if (full.verdict == Verdict::unknown || found[full.verdict == Verdict::lost] >= 8) continue;
    ++found[full.verdict == Verdict::lost];
    for (size_t k = 0; k < std::size(reductions); ++k) {
      // A fresh set for each reduction, so that the one switched off before is back at its
      // default.
      SolverReductions some;
      some.*reductions[k].off = false;
      SolveResult r = Solve(p, 400'000, nullptr, some);
      if (r.verdict == Verdict::unknown) continue;
      ++decided[k];
      EXPECT_EQ(r.verdict, full.verdict) << "deal " << seed << " rule " << rule << " without " << reductions[k].name;
    }
  }
  // Falls short of 8 and 8 only when the seeds run out first.
  EXPECT_EQ(found[0] + found[1], 16) << "rule " << rule;
  // Without a reduction some searches run out of budget; most must still finish.
  for (size_t k = 0; k < std::size(reductions); ++k) {
    // Ten of 8 winnable and 8 lost deals take in at least two of each verdict.
    EXPECT_GE(decided[k], 10) << "rule " << rule << " without " << reductions[k].name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, SolverAgrees, testing::ValuesIn(SuiteRules()), SuiteRuleName);

}  // namespace
