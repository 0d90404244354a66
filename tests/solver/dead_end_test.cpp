// Lost positions found before the search: hand-built positions where a cut fires or nearly
// fires, each checked against the plain search.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "solver/board.h"
#include "solver/dead_end.h"
#include "solver/hand_built.h"
#include "solver/plain_search.h"
#include "solver/solver.h"

namespace {

// Every suit home up to 9, so that the tens to kings are in play.
SolverPosition Position(int rule, const std::vector<Column>& columns, const std::vector<int>& stock,
                        int cursor) {
  return ::Position(rule, {9, 9, 9, 9}, columns, stock, cursor);
}

// The tens to kings not placed by a case, reachable in the stock after the cursor.
const std::vector<int> rest = {D(10), D(11), C(10), C(11), H(13), C(13), S(13)};

std::vector<int> WithRest(std::vector<int> stock) {
  stock.insert(stock.end(), rest.begin(), rest.end());
  return stock;
}

SolverPosition OnePass(const std::vector<Column>& columns, const std::vector<int>& stock, int cursor) {
  return Position(1, columns, stock, cursor);
}

struct Case {
  const char* name;
  SolverPosition p;
  bool wasteCut;   // found lost with the waste counted as a pile
  bool hiddenCut;  // found lost with the cards under face-down and waste cards counted too
  Verdict verdict;
  bool stockCut = false;  // found lost only once a stock card needs a parent of its own
  bool chainCut = false;  // found lost only once a card waits for those below it and on it
  bool kingCut = false;   // found lost only once a king waits for a column that can be emptied
  bool groupCut = false;  // found lost only once stock cards out of reach stay out
};

// Each card above the foundations once, in a column or in the stock.
bool EachCardOnce(const SolverPosition& p) {
  std::set<int> seen;
  int count = 0;
  for (int c = 0; c < p.columns; ++c) {
    for (int j = 0; j < p.column[c].count; ++j, ++count) seen.insert(p.column[c].card[j]);
  }
  for (int k = 1; k <= solverStockSize; ++k) {
    if (p.stock[k] != 0) seen.insert(p.stock[k]), ++count;
  }
  int above = 0;
  for (int suit = 0; suit < 4; ++suit) {
    above += 13 - p.home[suit];
    for (int rank = 1; rank <= p.home[suit]; ++rank) seen.insert(suit * 13 + rank);
  }
  return count == above && seen.size() == 52;
}

SolverReductions Cuts(bool waste, bool hidden, bool stock, bool chains, bool kings, bool groups) {
  SolverReductions cuts;
  cuts.wasteDeadEnds = waste;
  cuts.hiddenHeads = hidden;
  cuts.stockParents = stock;
  cuts.homeChains = chains;
  cuts.emptyColumns = kings;
  cuts.stockGroups = groups;
  return cuts;
}

// The answer against the plain search's and the solver's, with each refinement switched off.
void CheckVerdict(const Case& c) {
  PlainAnswer plain = PlainSearch(c.p, 2'000'000);
  ASSERT_NE(plain, PlainAnswer::tooBig) << c.name;
  EXPECT_EQ(plain == PlainAnswer::won, c.verdict == Verdict::winnable) << c.name;
  EXPECT_EQ(Solve(c.p, 1'000'000).verdict, c.verdict) << c.name;
  for (bool SolverReductions::*off :
       {&SolverReductions::wasteDeadEnds, &SolverReductions::hiddenHeads, &SolverReductions::stockParents,
        &SolverReductions::homeChains, &SolverReductions::emptyColumns,
        &SolverReductions::stockGroups}) {
    SolverReductions without;
    without.*off = false;
    EXPECT_EQ(Solve(c.p, 1'000'000, nullptr, without).verdict, c.verdict) << c.name;
  }
}

void Check(const Case& c) {
  ASSERT_TRUE(EachCardOnce(c.p)) << c.name;
  Layout layout;
  Board b = BoardFromPosition(c.p, layout);
  // Each refinement added in turn finds what those before it found, and its own cases.
  bool waste = c.wasteCut, hidden = waste || c.hiddenCut, stock = hidden || c.stockCut, chain = stock || c.chainCut;
  bool king = chain || c.kingCut, group = king || c.groupCut;
  EXPECT_FALSE(BuriedForGood(b, layout, Cuts(false, false, false, false, false, false))) << c.name;
  EXPECT_EQ(BuriedForGood(b, layout, Cuts(true, false, false, false, false, false)), waste) << c.name;
  EXPECT_EQ(BuriedForGood(b, layout, Cuts(true, true, false, false, false, false)), hidden) << c.name;
  EXPECT_EQ(BuriedForGood(b, layout, Cuts(true, true, true, false, false, false)), stock) << c.name;
  EXPECT_EQ(BuriedForGood(b, layout, Cuts(true, true, true, true, false, false)), chain) << c.name;
  EXPECT_EQ(BuriedForGood(b, layout, Cuts(true, true, true, true, true, false)), king) << c.name;
  EXPECT_EQ(BuriedForGood(b, layout, Cuts(true, true, true, true, true, true)), group) << c.name;
  CheckVerdict(c);
}

TEST(SolverDeadEnds, TheWasteUnderOnePassHidesCardsLikeAColumn) {
  const Case cases[] = {
      // S11 on the waste needs S10 or a red queen, all face down under H11, which needs H10 or
      // a black queen, all under S11.
      {"each waits for the other", OnePass({{{S(10), H(12), D(12)}, {H(11)}}, {{}, {D(13)}}},
                                           WithRest({H(10), C(12), S(12), S(11)}), 4),
       true, false, Verdict::lost},
      // The same with the black queens after the waste card and a column free: H11 can leave.
      {"a parent still to come", OnePass({{{S(10), H(12), D(12)}, {H(11)}}, {{}, {D(13)}}, {}},
                                         WithRest({H(10), S(11), C(12), S(12)}), 2),
       false, false, Verdict::winnable},
      // The waste card is the hidden ten's only way up, but nothing lies under it.
      {"nothing under the waste", OnePass({{{S(10), H(12), D(12)}, {H(11)}}, {{}, {D(13)}}},
                                          WithRest({S(11), H(10), C(12), S(12)}), 1),
       false, false, Verdict::winnable},
  };
  for (const Case& c : cases) Check(c);
}

// A face-down card leaves only once it heads a run, by going home or onto a parent; when those
// lie under it, the cards under it never come up.
TEST(SolverDeadEnds, AHiddenCardOverItsOwnWayOut) {
  const std::vector<int> others = {D(10), H(12), H(13), D(12), D(13), C(10),
                                   C(11), C(13), S(10), S(11), S(13)};
  std::vector<int> othersAndS12 = others;
  othersAndS12.insert(othersAndS12.begin() + 1, S(12));
  std::vector<int> waste = {H(10), C(12), S(12), H(11), D(11)};
  waste.insert(waste.end(), others.begin(), others.end());
  const Case cases[] = {
      // H11 will head the column once D11 has gone home, over H10 and both black queens.
      {"under every rule, rule 0", Position(0, {{{H(10), C(12), S(12), H(11)}, {D(11)}}, {}}, others, 0),
       false, true, Verdict::lost},
      {"under every rule, rule 2", Position(2, {{{H(10), C(12), S(12), H(11)}, {D(11)}}, {}}, others, 0),
       false, true, Verdict::lost},
      // One black queen elsewhere: H11 can leave onto it.
      {"a parent elsewhere", Position(0, {{{H(10), C(12), H(11)}, {D(11)}}, {}}, othersAndS12, 0),
       false, false, Verdict::winnable},
      // On the waste under one pass: H11 comes back once D11 is taken, over its own way out.
      {"on the waste", OnePass({{}, {}}, waste, 5),
       false, true, Verdict::lost},
  };
  for (const Case& c : cases) Check(c);
}

// A run goes onto a stock card only once that card lies on a column, on a parent of its own;
// when those are buried under the run, the stock card is no way out.
TEST(SolverDeadEnds, AStockCardWithNoPlaceToLie) {
  const std::vector<int> others = {H(12), D(10), D(11), D(12), C(10), C(11), C(13), S(10), S(11), S(13)};
  std::vector<int> withS12 = others, withS12H13 = others;
  withS12.insert(withS12.begin(), S(12));
  withS12H13.insert(withS12H13.begin(), {S(12), H(13)});
  const Case cases[] = {
      // H11 needs H10 or a black queen: H10 and C12 lie under it, and S12 in the stock could lie
      // only on a red king, both under H11 too.
      {"both kings buried, rule 0", Position(0, {{{H(13), D(13), H(10), C(12)}, {H(11)}}, {}}, withS12, 0),
       false, false, Verdict::lost, true},
      {"both kings buried, rule 2", Position(2, {{{H(13), D(13), H(10), C(12)}, {H(11)}}, {}}, withS12, 0),
       false, false, Verdict::lost, true},
      // H13 in the stock can fill the empty column, S12 lie on it and take H11.
      {"a king for the empty column", Position(0, {{{D(13), H(10), C(12)}, {H(11)}}, {}}, withS12H13, 0),
       false, false, Verdict::winnable},
  };
  for (const Case& c : cases) Check(c);
}

// A card goes home only after the cards below it in its suit and the cards lying on it: with
// the nine of hearts buried, H10 never leaves C11 nor C11 goes home, so neither does C12, which
// lies on D13 for good.
TEST(SolverDeadEnds, ACardWaitsForTheCardsOnIt) {
  const Column stuck{{H(13), S(11), H(9)}, {S(12)}};
  const Case cases[] = {
      // S12 needs S11 or a red king: S11 and H13 lie under it, D13 under C12.
      {"the king covered for good",
       ::Position(0, {8, 9, 8, 9}, {stuck, {{}, {D(13), C(12)}}, {{}, {C(11), H(10)}}},
                  {H(11), H(12), D(10), D(11), D(12), C(9), C(10), C(13), S(10), S(13)}, 0),
       false, false, Verdict::lost, false, true},
      // H10 in the stock: C11 goes home after C9 and C10, then C12, and S12 goes onto D13.
      {"the jack free to go home",
       ::Position(0, {8, 9, 8, 9}, {stuck, {{}, {D(13), C(12)}}, {{}, {C(11)}}},
                  {H(10), H(11), H(12), D(10), D(11), D(12), C(9), C(10), C(13), S(10), S(13)}, 0),
       false, false, Verdict::winnable},
  };
  for (const Case& c : cases) Check(c);
}

// A king leaves its column only for an empty one, or by going home; when every column keeps a
// buried card or a king that waits for one, no column ever empties.
TEST(SolverDeadEnds, AKingWithNoColumnToGoTo) {
  const Column stuck{{S(10), D(10)}, {S(13)}};
  const std::vector<int> stock = {H(10), H(11), H(12), H(13), D(11), D(12), C(10), C(11), C(12), C(13), S(11), S(12)};
  std::vector<int> withoutC12 = stock;
  withoutC12.erase(withoutC12.begin() + 8);
  const Case cases[] = {
      // S13 waits for S10 under it or an empty column; D13 can leave only by going home, after D10.
      {"the other column a king over its own way home",
       Position(0, {stuck, {{}, {D(13)}}}, stock, 0), false, false, Verdict::lost, false, false, true},
      {"the same under rule 2", Position(2, {stuck, {{}, {D(13)}}}, stock, 0), false, false, Verdict::lost,
       false, false, true},
      // C12 alone in a third column goes home after C10 and C11, and S13 takes its place.
      {"a column that can empty", Position(0, {stuck, {{}, {D(13)}}, {{}, {C(12)}}}, withoutC12, 0),
       false, false, Verdict::winnable},
      // C13 alone goes home after the other clubs, and an empty column is there from the start.
      {"a king that goes home", Position(0, {stuck, {{}, {D(13)}}, {{}, {C(13)}}},
                                         {H(10), H(11), H(12), H(13), D(11), D(12), C(10), C(11), C(12), S(11), S(12)}, 0),
       false, false, Verdict::winnable},
      {"an empty column now", Position(0, {stuck, {{}, {D(13)}}, {}}, stock, 0), false, false, Verdict::winnable},
      // H12 waits for H10 under it or a black king, and those in the stock for an empty column.
      {"a stock king with nowhere to lie",
       Position(0, {{{H(10), D(10)}, {H(12)}}, {{}, {D(13)}}},
                {H(11), H(13), D(11), D(12), C(10), C(11), C(12), C(13), S(10), S(11), S(12), S(13)}, 0),
       false, false, Verdict::lost, false, false, true},
  };
  for (const Case& c : cases) Check(c);
}

// Under every third card the presses reach stock positions 3, 6, ... and the last until a card
// leaves the stock: a card before another out of reach, or the one after it, must leave first.
TEST(SolverDeadEnds, StockCardsOutOfReachForGood) {
  // H11 waits for H10 or a black queen; the queens lie under it, the kings and D11 too, and the
  // black jacks, so that D10 leaves the stock only by going home.
  const std::vector<Column> columns = {{{S(13), C(13), S(12), C(12), S(11), C(11), D(11)}, {H(11)}},
                                       {{}, {D(13)}},
                                       {{}, {D(12)}}};
  const Case cases[] = {
      // Within reach H12 and H13, which never go home before H10 nor find a place: H10 stays out.
      {"nothing within reach can leave", Position(2, columns, {H(10), C(10), H(12), S(10), D(10), H(13)}, 3),
       false, false, Verdict::lost, false, false, false, true},
      // D10 on the waste goes home, which leaves H10 on the waste.
      {"the card after it goes home", Position(2, columns, {H(10), D(10), H(12), C(10), S(10), H(13)}, 2),
       false, false, Verdict::winnable},
      // C10 goes home, which shifts H10 into the third place.
      {"a card before it leaves", Position(2, columns, {H(12), S(10), C(10), H(10), H(13), D(10)}, 3),
       false, false, Verdict::winnable},
      // Every card stays within reach with one card at a time.
      {"under rule 0", Position(0, columns, {H(10), C(10), H(12), S(10), D(10), H(13)}, 3), false, false,
       Verdict::winnable},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
