// The stock folded into "this card can be brought to the waste", against the game's own turning.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "game/records.h"
#include "game/stock_turn.h"
#include "shell/solver_position.h"
#include "solver/board.h"
#include "solver/suite_rules.h"

namespace {

// Position p is bit p - 1, so {4, 10} becomes 8 + 512 = 520. Positions start at 1: cursor 0 shows
// no card and has no bit, so it must not be in the list.
uint32_t MaskOf(const std::vector<int>& positions) {
  uint32_t mask = 0;
  for (int pos : positions) mask |= 1u << (pos - 1);
  return mask;
}

// Both ends are included when the step lands on them: Range(3, 24, 3) gives the eight positions 3,
// 6 and so on up to 24.
std::vector<int> Range(int from, int to, int step = 1) {
  std::vector<int> values;
  for (int v = from; v <= to; v += step) values.push_back(v);
  return values;
}

// A stock in the layout that TurnStock and CursorBack work on: cards[0] counts the cards left,
// cards[1] to cards[24] hold a card or 0 for a hole, and cursor 0 is an empty waste.
struct Stock {
  int16_t cards[53] = {};
  int16_t cursor = 0;
  int16_t passes = 0;
};

Stock StockOf(uint32_t mask, int cursor) {
  Stock st;
  for (int k = 1; k <= 24; ++k) {
    // The cards come out as 29 to 52, all different and none of them 0, which would read as a
    // hole.
    st.cards[k] = static_cast<int16_t>((mask >> (k - 1) & 1) != 0 ? 28 + k : 0);
    st.cards[0] = static_cast<int16_t>(st.cards[0] + (st.cards[k] != 0));
  }
  st.cursor = static_cast<int16_t>(cursor);
  return st;
}

StockRule GameRule(const SolverStockRule& rule) { return {static_cast<int16_t>(rule.turned), rule.unlimitedPasses}; }

// The waste positions the game's own turning shows from here, pressing NEXT until the cursor
// comes round; each press is checked against the solver's own copy of it.
uint32_t ShownByTheGame(const SolverStockRule& rule, uint32_t mask, int cursor) {
  Stock st = StockOf(mask, cursor);
  uint32_t shown = 0;
  std::set<int> cursors;
  // The insert fails at the first cursor met twice, so the loop ends both when the presses come
  // round and when a press leaves the cursor where it is.
  while (cursors.insert(st.cursor).second) {
    if (st.cursor > 0 && st.cards[st.cursor] != 0) shown |= 1u << (st.cursor - 1);
    // Asked before TurnStock, which moves st.cursor.
    int expected = PressNext(rule, mask, st.cursor);
    TurnStock(GameRule(rule), st.cards, st.cursor, st.passes);
    EXPECT_EQ(st.cursor, expected) << rule.turned << " a press, mask " << mask;
  }
  return shown;
}

struct FoldCase {
  const char* name;
  SolverStockRule rule;
  std::vector<int> present;
  int cursor;
  std::vector<int> reachable;
};

// Each last list holds the positions shown from the cursor onwards, its own card included. Under
// rule 2 with a full stock, cursor 5 is followed by 8, 11 and so on to 23, then 24 as the single
// card left; the next pass shows 3, 6 and so on to 24, which makes 15 positions in all.
const FoldCase foldCases[] = {
    {"rule 2, one card left, on the waste", SolverRule(2), {7}, 7, {7}},
    {"rule 2, one card left, empty waste", SolverRule(2), {7}, 0, {7}},
    {"rule 2, two left, cursor on the first", SolverRule(2), {4, 10}, 4, {4, 10}},
    {"rule 2, two left, cursor on the last", SolverRule(2), {4, 10}, 10, {10}},
    {"rule 2, two left, cursor 0", SolverRule(2), {4, 10}, 0, {10}},
    {"rule 2, three left, cursor on the first", SolverRule(2), {3, 8, 15}, 3, {3, 15}},
    {"rule 2, three left, cursor on the second", SolverRule(2), {3, 8, 15}, 8, {8, 15}},
    {"rule 2, three left, cursor on the last", SolverRule(2), {3, 8, 15}, 15, {15}},
    {"rule 2, three left, cursor 0", SolverRule(2), {3, 8, 15}, 0, {15}},
    {"rule 2, the deal", SolverRule(2), Range(1, 24), 3, Range(3, 24, 3)},
    {"rule 2, cursor on the last card", SolverRule(2), Range(1, 24), 24, Range(3, 24, 3)},
    {"rule 2, cursor 0", SolverRule(2), Range(1, 24), 0, Range(3, 24, 3)},
    {"rule 2, off the cycle", SolverRule(2), Range(1, 24), 5,
     {3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24}},
    {"rule 2, off the cycle near the end", SolverRule(2), Range(1, 24), 22, {3, 6, 9, 12, 15, 18, 21, 22, 24}},
    {"rule 1 at position 24", SolverRule(1), Range(1, 24), 24, {24}},
    {"rule 1 at position 24 with holes", SolverRule(1), {3, 24}, 24, {24}},
    {"rule 1 on the last card before holes", SolverRule(1), Range(1, 20), 20, {20}},
    {"rule 1 from an empty waste", SolverRule(1), {2, 9, 24}, 0, {2, 9, 24}},
    {"rule 1 halfway", SolverRule(1), Range(1, 24), 12, Range(12, 24)},
    {"rule 0 with holes at the front", SolverRule(0), Range(4, 24), 23, Range(4, 24)},
    {"rule 0 with one card on the waste", SolverRule(0), {9}, 9, {9}},
    {"rule 0 with holes and an empty waste", SolverRule(0), {2, 5, 17}, 0, {2, 5, 17}},
    {"rule 0 with holes, cursor on the last", SolverRule(0), {2, 5, 17}, 17, {2, 5, 17}},
    {"every second card, the deal", {2, true}, Range(1, 24), 2, Range(2, 24, 2)},
    {"every second card, odd cards left", {2, true}, {3, 8, 15}, 3, {3, 8, 15}},
    {"every second card off the cycle", {2, true}, {3, 8, 15, 20}, 3, {3, 8, 15, 20}},
    {"every second card on the cycle", {2, true}, {3, 8, 15, 20}, 8, {8, 20}},
    {"every third card once through, from the deal", {3, false}, Range(1, 24), 3, Range(3, 24, 3)},
    {"every third card once through, an empty waste", {3, false}, {3, 8, 15, 20}, 0, {15, 20}},
    {"every third card once through, near the end", {3, false}, Range(1, 24), 22, {22, 24}},
    {"a rule that turns nothing shows only the waste", SolverRule(dealRuleCount), Range(1, 24), 5, {5}},
};

// The fold and the turning are each held to the listed positions, so an error common to both would
// still fail.
TEST(SolverStockFold, EdgeCases) {
  for (const FoldCase& c : foldCases) {
    uint32_t mask = MaskOf(c.present);
    EXPECT_EQ(ReachableStock(c.rule, mask, c.cursor), MaskOf(c.reachable)) << c.name;
    EXPECT_EQ(ShownByTheGame(c.rule, mask, c.cursor), MaskOf(c.reachable)) << c.name;
  }
}

// Any stock, any cursor the rules allow: what the fold reaches, what taking a card leaves, and
// that cursors of one class reach the same cards.
class SolverStockFoldRules : public testing::TestWithParam<SuiteRule> {};

TEST_P(SolverStockFoldRules, RandomStocksAgreeWithTheGame) {
  const SolverStockRule& rule = GetParam().rule;
  // The seed is fixed and the draws do not depend on the rule, so each rule meets the same 150
  // stocks.
  std::mt19937 random(77);
  for (int round = 0; round < 150; ++round) {
    // Every third round keeps a card only when three draws all have its bit, one chance in eight,
    // so about 3 of the 24 cards are left instead of about 12. Sparse stocks bring holes and short
    // last presses.
    uint32_t mask = random() & ((1u << 24) - 1) & (round % 3 == 0 ? random() & random() : ~0u);
    std::vector<int> cursors{0};
    for (int pos = 1; pos <= 24; ++pos) {
      if ((mask >> (pos - 1) & 1) != 0) cursors.push_back(pos);
    }
    // Both vectors are indexed by CursorClass, whose values must therefore stay within 0 to 24.
    std::vector<uint32_t> byClass(25, 0);
    std::vector<bool> seen(25, false);
    for (int cursor : cursors) {
      uint32_t shown = ShownByTheGame(rule, mask, cursor);
      ASSERT_EQ(ReachableStock(rule, mask, cursor), shown) << "mask " << mask << " cursor " << cursor;
      int cls = CursorClass(rule, mask, cursor);
      if (seen[cls]) {
        EXPECT_EQ(byClass[cls], shown) << "class " << cls;
      }
      seen[cls] = true;
      byClass[cls] = shown;
      // An empty waste has no card to take.
      if (cursor == 0) continue;
      Stock st = StockOf(mask, cursor);
      // The take is made on the game's arrays: the hole and the lower count come before
      // CursorBack, so that it works on the stock as the take leaves it.
      st.cards[cursor] = 0;
      --st.cards[0];
      CursorBack(st.cards, st.cursor);
      // Once the last card is gone the solver's cursor has to be 0, wherever CursorBack left the
      // game's.
      int left = st.cards[0] > 0 ? st.cursor : 0;
      EXPECT_EQ(CursorAfterTake(mask & ~(1u << (cursor - 1)), cursor), left);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, SolverStockFoldRules, testing::ValuesIn(SuiteRules()), SuiteRuleName);

}  // namespace
