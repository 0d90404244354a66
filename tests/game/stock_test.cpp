/*
 * Checks how the stock cursor moves when cards are turned and taken. StockWithHoles lays out a
 * stock in the game's globals, dealRule is set after it, and NextCard or StockBack then works on
 * those globals, leaving the result in stockPos and passCount. The expected pass counts are
 * absolute, so each layout has to start with passCount at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/records.h"
#include "game/stock.h"
#include "hosts/script/script.h"
#include "support/board.h"

namespace {

// Positions 1..24 all present except the holes.
void StockWithHoles(const std::vector<int>& holes, int cursor) {
  // stock[0] holds the number of cards present, so each hole lowers it by one. Holes must be
  // distinct positions from 1 to 24, as a repeated one would be counted twice. Position 1 gets
  // card 29 and position 24 card 52.
  EmptyBoard();
  stock[0] = 24;
  for (int k = 1; k <= 24; ++k) stock[k] = static_cast<int16_t>(28 + k);
  for (int k : holes) {
    stock[k] = 0;
    --stock[0];
  }
  stockPos = static_cast<int16_t>(cursor);
}

std::vector<int> AllBut(std::vector<int> kept) {
  std::vector<int> holes;
  for (int k = 1; k <= 24; ++k) {
    if (std::find(kept.begin(), kept.end(), k) == kept.end()) holes.push_back(k);
  }
  return holes;
}

// Both ends are included when the step meets them: Range(6, 24, 3) gives 6, 9 and so on to 24. The
// step must be above 0 for the loop to end.
std::vector<int> Range(int from, int to, int step = 1) {
  std::vector<int> values;
  for (int v = from; v <= to; v += step) values.push_back(v);
  return values;
}

std::vector<int> Then(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct TurnCase {
  const char* name;
  int rule;
  std::vector<int> holes;
  int cursor;
  // Its length also sets how many presses the test makes.
  std::vector<int> shown;  // the cursor after each press
  int passes;
};

// With every third card a turn stops at the last one: from 22 it shows 24, and the next press,
// unable to move, starts again at 3. With only 4 and 10 left, that restart passes 4 and ends on 10
// again.
const TurnCase turnCases[] = {
    {"rule 0 runs through and wraps with a pass", dealOneCard, {}, 1, Then(Range(2, 24), {1, 2}), 1},
    {"rule 0 wraps past holes at the front", dealOneCard, {1, 2, 3}, 23, {24, 4, 5}, 1},
    {"rule 0 skips holes in the middle", dealOneCard, {6, 7}, 4, {5, 8}, 0},
    {"rule 0 never turns a lone card on the waste", dealOneCard, AllBut({7}), 7, {7, 7}, 0},
    {"rule 0 turns a lone card from the stock", dealOneCard, AllBut({7}), 0, {7, 7}, 0},
    {"rule 0 alternates two cards, a pass each time", dealOneCard, AllBut({5, 9}), 9, {5, 9, 5}, 2},
    {"rule 1 stops on position 24", dealOnceThrough, {}, 22, {23, 24, 24, 24}, 0},
    {"rule 1 keeps the last present card", dealOnceThrough, {23, 24}, 21, {22, 22}, 0},
    {"rule 2 every third card, then the restart", dealEveryThird, {}, 3, Then(Range(6, 24, 3), {3, 6}), 0},
    {"rule 2 one card before the end", dealEveryThird, {}, 23, {24, 3}, 0},
    {"rule 2 two cards before the end", dealEveryThird, {}, 22, {24, 3}, 0},
    {"rule 2 skips holes", dealEveryThird, {4, 5, 7}, 3, {9, 12}, 0},
    {"rule 2 two cards left shows the later", dealEveryThird, AllBut({4, 10}), 10, {10, 10}, 0},
    {"rule 2 two cards left from an empty waste", dealEveryThird, AllBut({4, 10}), 0, {10, 10}, 0},
    {"rule 2 with nothing left empties the cursor", dealEveryThird, Range(1, 24), 5, {0}, 0},
    {"an unknown rule turns nothing", dealRuleCount, {}, 1, {1, 1}, 0},
};

TEST(StockNextCard, SequencesOfTheDealingRules) {
  for (const TurnCase& c : turnCases) {
    StockWithHoles(c.holes, c.cursor);
    dealRule = static_cast<int16_t>(c.rule);
    std::vector<int> shown;
    for (size_t press = 0; press < c.shown.size(); ++press) {
      NextCard();
      shown.push_back(stockPos);
    }
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(passCount, c.passes) << c.name;
  }
}

// The wrap from 24 to 1 counts one pass; three cards on from 1 is 4, which adds none.
TEST(StockNextCard, PassesKeepCountingAcrossARuleChange) {
  StockWithHoles({}, 24);
  dealRule = dealOneCard;
  NextCard();
  dealRule = dealEveryThird;
  NextCard();
  EXPECT_EQ(stockPos, 4);
  EXPECT_EQ(passCount, 1);
}

// The button is held for three polls and found released on the fourth, hence four polls for one
// turn.
TEST(StockNextCard, OnePressTurnsOnceAndWaitsForTheRelease) {
  StockWithHoles({}, 1);
  dealRule = dealOneCard;
  std::string error;
  ASSERT_TRUE(ScriptLoad(ScriptText("mouse 460 50 1 3\nmouse 460 50 0\n"), false, error));
  NextCard();
  EXPECT_EQ(stockPos, 2);
  EXPECT_EQ(PollsTaken(), 4);
}

TEST(StockNextCard, ReturnsAtOnceWhenItCannotTurn) {
  for (int rule : {int{dealOnceThrough}, int{dealRuleCount}}) {
    StockWithHoles({}, 24);
    dealRule = static_cast<int16_t>(rule);
    NextCard();
    EXPECT_EQ(PollsTaken(), 0) << "rule " << rule;
    EXPECT_EQ(stockPos, 24);
  }
}

struct BackCase {
  const char* name;
  std::vector<int> holes;
  int cursor;  // the card here has just been taken
  int after;
};

// When the card at 9 was the last, there is nothing to step back to and the cursor stays; the next
// press sets it to 0, as turnCases shows for an empty stock.
const BackCase backCases[] = {
    {"shows the card beneath", {}, 5, 4},
    {"skips the holes beneath", {3, 4}, 5, 2},
    {"the earliest card leaves the waste empty", {}, 1, 0},
    {"the last card of all leaves the cursor on its hole", AllBut({9}), 9, 9},
};

TEST(StockBack, AfterTheWasteCardIsTaken) {
  for (const BackCase& c : backCases) {
    StockWithHoles(c.holes, c.cursor);
    stock[c.cursor] = 0;
    --stock[0];
    StockBack();
    EXPECT_EQ(stockPos, c.after) << c.name;
  }
}

TEST(StockNextCard, ChangesOnlyTheCursorAndThePasses) {
  StockWithHoles({2}, 24);
  // Must be at least as long as stock, since the copy runs to the end of stock.
  int16_t before[53];
  std::copy(std::begin(stock), std::end(stock), before);
  dealRule = dealOneCard;
  NextCard();
  EXPECT_EQ(stockPos, 1);
  EXPECT_EQ(passCount, 1);
  EXPECT_TRUE(std::equal(std::begin(stock), std::end(stock), before));
}

}  // namespace
