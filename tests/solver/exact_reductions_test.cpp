// The reductions that send cards home or call a deal won without a search, at their edges: each
// fixture is one a looser reduction gets wrong, checked against the plain search.
#include <gtest/gtest.h>

#include <vector>

#include "solver/board.h"
#include "solver/hand_built.h"
#include "solver/moves.h"
#include "solver/plain_search.h"
#include "solver/solver.h"
#include "solver/suite_rules.h"

namespace {

// The jack of hearts on top of a column, its foundation at ten: whether it goes home at once.
bool JackGoesHomeAtOnce(Homes homes) {
  SolverPosition p = Position(0, homes, {{{}, {H(11)}}}, {}, 0);
  Layout layout;
  Board b = BoardFromPosition(p, layout);
  Move m{};
  return FindSafeMove(b, layout, true, m);
}

TEST(SolverExactReductions, ACardGoesHomeAtOnceWhenItsLowerCardsAreHomeOrNext) {
  const struct {
    Homes homes;
    bool atOnce;
  } cases[] = {
      {{10, 8, 9, 9}, true},    // the blacks at rank - 2, the other red at rank - 3
      {{10, 13, 13, 13}, true},
      {{10, 8, 8, 9}, false},   // a black ten could still lie on it with a nine on the ten
      {{10, 8, 9, 8}, false},
      {{10, 7, 9, 9}, false},   // a black ten could lie on it with the nine of diamonds on that
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JackGoesHomeAtOnce(c.homes), c.atOnce)
        << "homes " << +c.homes.hearts << " " << +c.homes.diamonds << " " << +c.homes.clubs << " "
        << +c.homes.spades;
  }
}

struct Fixture {
  const char* name;
  SolverPosition p;
  Verdict verdict;
};

void CheckAgainstThePlainSearch(const Fixture& f, bool SolverReductions::*reduction) {
  PlainAnswer plain = PlainSearch(f.p, 2'000'000);
  ASSERT_NE(plain, PlainAnswer::tooBig) << f.name;
  EXPECT_EQ(plain == PlainAnswer::won, f.verdict == Verdict::winnable) << f.name;
  EXPECT_EQ(Solve(f.p, 1'000'000).verdict, f.verdict) << f.name;
  SolverReductions without;
  without.*reduction = false;
  EXPECT_EQ(Solve(f.p, 1'000'000, nullptr, without).verdict, f.verdict) << f.name << ", switched off";
}

// Each is won only by putting cards on the jack of hearts, which a rule loose by one rank sends
// home first.
TEST(SolverExactReductions, CardsThatAreNeededStayOut) {
  const Fixture fixtures[] = {
      // The ten of clubs must go onto the jack to free the nine under it, and the jack of
      // diamonds lies under the nine.
      {"a black ten", Position(0, {10, 10, 8, 9}, {{{D(11), C(9)}, {C(10)}}, {{}, {H(11)}}},
                               {H(12), H(13), D(12), D(13), C(11), C(12), C(13), S(10), S(11), S(12), S(13)}, 0),
       Verdict::winnable},
      // The nine of diamonds must go onto a black ten from the stock, and the only jack for that
      // ten to go on is the jack of hearts.
      {"a red nine on a black ten", Position(0, {10, 7, 9, 9}, {{{D(11), D(8)}, {D(9)}}, {{}, {H(11)}}},
                                             {H(12), H(13), D(10), D(12), D(13), C(10), C(11), C(12), C(13),
                                              S(10), S(11), S(12), S(13)}, 0),
       Verdict::winnable},
  };
  for (const Fixture& f : fixtures) CheckAgainstThePlainSearch(f, &SolverReductions::safeRanks);
}

// Nothing is face down: with unlimited passes one card at a time every stock card stays within
// reach and the deal is won; through the deck once or by threes the queens under the king of
// spades never come back.
TEST(SolverExactReductions, NothingFaceDownWinsOnlyWhenTheWholeStockStaysInReach) {
  std::vector<Fixture> fixtures;
  for (const SuiteRule& rule : SuiteRules()) {
    SolverPosition p = Position(rule.rule, {11, 13, 13, 11}, {{{}, {H(13)}}}, {H(12), S(12), S(13)}, 3);
    // Every second card reaches the queen of spades from the top; the tests' own rules take the
    // plain search's answer.
    bool won = rule.dealRule >= 0 ? AllStockInReach(rule.rule) : PlainSearch(p, 2'000'000) == PlainAnswer::won;
    fixtures.push_back({"a king on the waste", p, won ? Verdict::winnable : Verdict::lost});
  }
  for (const Fixture& f : fixtures) CheckAgainstThePlainSearch(f, &SolverReductions::openStockWin);
  SolveResult r = Solve(fixtures[0].p, 1'000);
  EXPECT_EQ(r.nodes, 0u) << "won without a search";
  ASSERT_EQ(r.verdict, Verdict::winnable);
  EXPECT_EQ(r.line.size(), 4u) << "the queens and kings go home from the stock and the column";
}

}  // namespace
