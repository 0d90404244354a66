// Lost positions found before the search: hand-built positions where a cut fires or nearly
// fires, each checked against the plain search.
#include <gtest/gtest.h>

#include <vector>

#include "solver/board.h"
#include "solver/dead_end.h"
#include "solver/plain_search.h"
#include "solver/solver.h"

namespace {

int H(int rank) { return rank; }
int D(int rank) { return 13 + rank; }
int C(int rank) { return 26 + rank; }
int S(int rank) { return 39 + rank; }

struct Column {
  std::vector<int> down, up;
};

// Rule 1 with every suit home up to 9, so that the tens to kings are in play.
SolverPosition OnePass(const std::vector<Column>& columns, const std::vector<int>& stock, int cursor) {
  SolverPosition p;
  p.rule = 1;
  p.columns = static_cast<int>(columns.size());
  for (size_t c = 0; c < columns.size(); ++c) {
    SolverColumn& column = p.column[c];
    for (int card : columns[c].down) column.card[column.count++] = static_cast<int8_t>(card);
    column.faceDown = column.count;
    for (int card : columns[c].up) column.card[column.count++] = static_cast<int8_t>(card);
  }
  for (int8_t& home : p.home) home = 9;
  for (size_t k = 0; k < stock.size(); ++k) p.stock[k + 1] = static_cast<int8_t>(stock[k]);
  p.stockPos = cursor;
  return p;
}

// The tens to kings not placed by a case, reachable in the stock after the cursor.
const std::vector<int> rest = {D(10), D(11), C(10), C(11), H(13), D(13), C(13), S(13)};

std::vector<int> WithRest(std::vector<int> stock) {
  stock.insert(stock.end(), rest.begin(), rest.end());
  return stock;
}

TEST(SolverDeadEnds, TheWasteUnderOnePassHidesCardsLikeAColumn) {
  const struct {
    const char* name;
    SolverPosition p;
    bool wasteCut;  // found lost only with the waste counted as a pile
    Verdict verdict;
  } cases[] = {
      // S11 on the waste needs S10 or a red queen, all face down under H11, which needs H10 or
      // a black queen, all under S11.
      {"each waits for the other", OnePass({{{S(10), H(12), D(12)}, {H(11)}}, {{}, {D(13)}}},
                                           WithRest({H(10), C(12), S(12), S(11)}), 4),
       true, Verdict::lost},
      // The same with the black queens after the waste card and a column free: H11 can leave.
      {"a parent still to come", OnePass({{{S(10), H(12), D(12)}, {H(11)}}, {{}, {D(13)}}, {}},
                                         WithRest({H(10), S(11), C(12), S(12)}), 2),
       false, Verdict::winnable},
      // The waste card is the hidden ten's only way up, but nothing lies under it.
      {"nothing under the waste", OnePass({{{S(10), H(12), D(12)}, {H(11)}}, {{}, {D(13)}}},
                                          WithRest({S(11), H(10), C(12), S(12)}), 1),
       false, Verdict::winnable},
  };
  for (const auto& c : cases) {
    Layout layout;
    Board b = BoardFromPosition(c.p, layout);
    EXPECT_FALSE(BuriedForGood(b, layout, false)) << c.name;
    EXPECT_EQ(BuriedForGood(b, layout, true), c.wasteCut) << c.name;
    PlainAnswer plain = PlainSearch(c.p, 2'000'000);
    ASSERT_NE(plain, PlainAnswer::tooBig) << c.name;
    EXPECT_EQ(plain == PlainAnswer::won, c.verdict == Verdict::winnable) << c.name;
    EXPECT_EQ(Solve(c.p, 1'000'000).verdict, c.verdict) << c.name;
    SolverReductions without;
    without.wasteDeadEnds = false;
    EXPECT_EQ(Solve(c.p, 1'000'000, nullptr, without).verdict, c.verdict) << c.name;
  }
}

}  // namespace
