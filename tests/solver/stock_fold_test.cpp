// The stock folded into "this card can be brought to the waste", against the game's own NextCard.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "game/records.h"
#include "game/stock.h"
#include "solver/board.h"
#include "support/board.h"

namespace {

// Position 1 is bit 0, so {4, 10} gives 8 + 512 = 520. Position 0, the empty waste, has no bit and
// must not be passed, as the shift would be by -1.
uint32_t MaskOf(const std::vector<int>& positions) {
  uint32_t mask = 0;
  for (int pos : positions) mask |= 1u << (pos - 1);
  return mask;
}

// Both ends count when the step lands on them: Range(3, 24, 3) is 3, 6 and so on up to 24, eight
// values.
std::vector<int> Range(int from, int to, int step = 1) {
  std::vector<int> values;
  for (int v = from; v <= to; v += step) values.push_back(v);
  return values;
}

// Bit k-1 of the mask puts card 28 + k at position k, so the entries are the distinct cards 29 to
// 52 and a clear bit leaves a hole.
void LoadStock(int rule, uint32_t mask, int cursor) {
  EmptyBoard(400);
  for (int k = 1; k <= 24; ++k) {
    stock[k] = static_cast<int16_t>((mask >> (k - 1) & 1) != 0 ? 28 + k : 0);
    // Entry 0 is the number of cards left; it starts from the 0 that EmptyBoard leaves.
    stock[0] += stock[k] != 0;
  }
  stockPos = static_cast<int16_t>(cursor);
  dealRule = static_cast<int16_t>(rule);
}

// The waste positions the game shows from here, pressing NEXT until the cursor comes round; each
// press is checked against the solver's own copy of it.
uint32_t ShownByTheGame(int rule, uint32_t mask, int cursor) {
  LoadStock(rule, mask, cursor);
  uint32_t shown = 0;
  std::set<int> cursors;
  // Stops at the first cursor seen before, whichever it is. A start off the cycle is never
  // returned to, so waiting for the starting cursor could loop forever.
  while (cursors.insert(stockPos).second) {
    // Noted before the press, so the card already on the waste counts as shown. Cursor 0 shows
    // nothing and would make the shift negative.
    if (stockPos > 0 && stock[stockPos] != 0) shown |= 1u << (stockPos - 1);
    // Worked out first, because NextCard moves stockPos.
    int expected = PressNext(rule, mask, stockPos);
    NextCard();
    EXPECT_EQ(stockPos, expected) << "rule " << rule << " mask " << mask;
  }
  return shown;
}

// Positions run from 1 to 24 and cursor 0 is an empty waste; reachable includes the card under the
// cursor.
struct FoldCase {
  const char* name;
  int rule;
  std::vector<int> present;
  int cursor;
  std::vector<int> reachable;
};

// Under rule 2, cursor 5 of a full stock shows 5, 8 and so on to 23, then the last card 24, and
// after coming round 3, 6 up to 24; the row expects the union. With {3, 8, 15} and cursor 3,
// position 8 is passed over both times, which leaves {3, 15}.
const FoldCase foldCases[] = {
    {"rule 2, one card left, on the waste", 2, {7}, 7, {7}},
    {"rule 2, one card left, empty waste", 2, {7}, 0, {7}},
    {"rule 2, two left, cursor on the first", 2, {4, 10}, 4, {4, 10}},
    {"rule 2, two left, cursor on the last", 2, {4, 10}, 10, {10}},
    {"rule 2, two left, cursor 0", 2, {4, 10}, 0, {10}},
    {"rule 2, three left, cursor on the first", 2, {3, 8, 15}, 3, {3, 15}},
    {"rule 2, three left, cursor on the second", 2, {3, 8, 15}, 8, {8, 15}},
    {"rule 2, three left, cursor on the last", 2, {3, 8, 15}, 15, {15}},
    {"rule 2, three left, cursor 0", 2, {3, 8, 15}, 0, {15}},
    {"rule 2, the deal", 2, Range(1, 24), 3, Range(3, 24, 3)},
    {"rule 2, cursor on the last card", 2, Range(1, 24), 24, Range(3, 24, 3)},
    {"rule 2, cursor 0", 2, Range(1, 24), 0, Range(3, 24, 3)},
    {"rule 2, off the cycle", 2, Range(1, 24), 5,
     {3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24}},
    {"rule 2, off the cycle near the end", 2, Range(1, 24), 22, {3, 6, 9, 12, 15, 18, 21, 22, 24}},
    {"rule 1 at position 24", 1, Range(1, 24), 24, {24}},
    {"rule 1 at position 24 with holes", 1, {3, 24}, 24, {24}},
    {"rule 1 on the last card before holes", 1, Range(1, 20), 20, {20}},
    {"rule 1 from an empty waste", 1, {2, 9, 24}, 0, {2, 9, 24}},
    {"rule 1 halfway", 1, Range(1, 24), 12, Range(12, 24)},
    {"rule 0 with holes at the front", 0, Range(4, 24), 23, Range(4, 24)},
    {"rule 0 with one card on the waste", 0, {9}, 9, {9}},
    {"rule 0 with holes and an empty waste", 0, {2, 5, 17}, 0, {2, 5, 17}},
    {"rule 0 with holes, cursor on the last", 0, {2, 5, 17}, 17, {2, 5, 17}},
    {"an unknown rule shows only the waste", 3, Range(1, 24), 5, {5}},
};

// The fold and the played game are held to the same row, so a wrong row fails both checks and a
// wrong fold only the first.
TEST(SolverStockFold, EdgeCases) {
  for (const FoldCase& c : foldCases) {
    uint32_t mask = MaskOf(c.present);
    EXPECT_EQ(ReachableStock(c.rule, mask, c.cursor), MaskOf(c.reachable)) << c.name;
    EXPECT_EQ(ShownByTheGame(c.rule, mask, c.cursor), MaskOf(c.reachable)) << c.name;
  }
}

// Any stock, any cursor the rules allow: what the fold reaches, what taking a card leaves, and
// that cursors of one class reach the same cards.
TEST(SolverStockFold, RandomStocksAgreeWithTheGame) {
  // A fixed seed, so a failing mask comes up again on the next run.
  std::mt19937 random(77);
  for (int rule = 0; rule < dealRuleCount; ++rule) {
    for (int round = 0; round < 150; ++round) {
      // Two rounds in three keep about half of the 24 cards; the third ANDs two more draws in and
      // keeps about one in eight, some three cards, to reach the nearly empty stocks.
      uint32_t mask = random() & ((1u << 24) - 1) & (round % 3 == 0 ? random() & random() : ~0u);
      // The cursor may be 0 or stand on a card, never on a hole.
      std::vector<int> cursors{0};
      for (int pos = 1; pos <= 24; ++pos) {
        if ((mask >> (pos - 1) & 1) != 0) cursors.push_back(pos);
      }
      // Indexed by class, so CursorClass has to stay within 0 to 24.
      std::vector<uint32_t> byClass(25, 0);
      std::vector<bool> seen(25, false);
      for (int cursor : cursors) {
        uint32_t shown = ShownByTheGame(rule, mask, cursor);
        ASSERT_EQ(ReachableStock(rule, mask, cursor), shown) << "rule " << rule << " mask " << mask << " cursor " << cursor;
        int cls = CursorClass(rule, mask, cursor);
        // The first cursor of a class only records its set; later ones are compared with the one
        // before.
        if (seen[cls]) {
          EXPECT_EQ(byClass[cls], shown) << "rule " << rule << " class " << cls;
        }
        seen[cls] = true;
        byClass[cls] = shown;
        if (cursor == 0) continue;
        // Loaded afresh, since the presses above have moved the cursor. The card is then taken by
        // hand: its entry emptied, the count lowered, and StockBack left to settle the cursor.
        LoadStock(rule, mask, cursor);
        stock[cursor] = 0;
        --stock[0];
        StockBack();
        // With no cards left the game's cursor means nothing, so it is compared as 0.
        int left = stock[0] > 0 ? stockPos : 0;
        // The solver gets the mask with the taken card's bit already cleared, but the cursor from
        // before the take.
        EXPECT_EQ(CursorAfterTake(mask & ~(1u << (cursor - 1)), cursor), left) << "rule " << rule;
      }
    }
  }
}

}  // namespace
