/*
 * Checks the three ways a card reaches a foundation: ToFoundation for a right press,
 * FillFoundation for a press on the foundation, and AutoPlay for the sweep. Each test lays out a
 * small board with the support helpers, makes the call, and reads the global piles, stock and
 * gameWon. Tests that look at pixels draw the board before the move, so that what the move itself
 * repaints can be held against a redraw.
 */
#include <gtest/gtest.h>

#include "game/foundation.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "support/board.h"

namespace {

// The ace of hearts tops column 3 over the four of clubs, the ace of diamonds is alone on
// column 7, and the ace of spades is on the waste over the king of diamonds.
void ThreeAces() {
  EmptyBoard();
  SetColumn(3, {C(4)}, {H(1)});
  SetColumn(7, {}, {D(1)});
  SetStock({D(13), S(1), D(5)}, 2);
}

struct PressCase {
  int x, y;
  int moved;  // the foundation that got a card, 0 for none
};

// A column takes presses at any height across its full 55 pixels, the gap to the next column
// included: column 3 from x 110 to 164. The waste takes them just inside its card's edge, so 501
// and 549 hit while 500 and 550 miss, and row 69 hits while row 70 misses.
const PressCase pressCases[] = {
    {110, 0, 8},   {130, 300, 8},  {164, 336, 8}, {165, 20, 0},  {109, 20, 0},
    {330, 20, 9},  {384, 200, 9},  {385, 20, 0},  {501, 20, 11}, {549, 69, 11},
    {500, 30, 0},  {550, 30, 0},   {520, 70, 0},  {520, 200, 0}, {460, 40, 0},
};

TEST(FoundationRightPress, HitRanges) {
  for (const PressCase& c : pressCases) {
    // Laid out afresh for each press, since a hit takes a card away.
    ThreeAces();
    int16_t moves = 0;
    ToFoundation(c.x, c.y, moves);
    EXPECT_EQ(moves, c.moved ? 1 : 0) << c.x << "," << c.y;
    for (int f = 8; f <= 11; ++f) {
      EXPECT_EQ(piles[f].firstUp, f == c.moved ? 1 : 0) << c.x << "," << c.y << " pile " << f;
    }
  }
}

TEST(FoundationRightPress, OnlyTheNextCardOfItsSuitGoesUp) {
  struct Case {
    int foundationHolds;
    bool moves;
  };
  // The two of hearts needs exactly the ace beneath it: on an empty foundation it is too high, and
  // on one holding two cards the three is due.
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    EmptyBoard();
    SetColumn(1, {}, {H(2)});
    SetFoundation(8, c.foundationHolds);
    int16_t moves = 0;
    ToFoundation(10, 10, moves);
    EXPECT_EQ(moves, c.moves ? 1 : 0) << "hearts hold " << c.foundationHolds;
    EXPECT_EQ(Where(H(2)), c.moves ? 8 : 1);
  }
}

TEST(FoundationRightPress, TurnsUpTheCardBeneathAndDrawsIt) {
  ThreeAces();
  DrawBoard();
  int16_t moves = 0;
  ToFoundation(120, 20, moves);
  EXPECT_EQ(piles[3].count, 1);
  // The face-up part began at slot 2, which has left, so firstUp has to follow down to the card
  // just turned.
  EXPECT_EQ(piles[3].firstUp, 1);
  EXPECT_EQ(piles[3].slot[1].face, faceUp);
  EXPECT_EQ(piles[3].slot[2].card, 0);
  EXPECT_EQ(piles[3].slot[2].face, faceEmpty);
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

TEST(FoundationRightPress, TheLastCardLeavesABlankColumn) {
  EmptyBoard();
  SetColumn(2, {}, {S(1)});
  SetStock({D(4)}, 1);
  DrawBoard();
  int16_t moves = 0;
  ToFoundation(60, 20, moves);
  EXPECT_EQ(piles[2].count, 0);
  EXPECT_EQ(piles[2].firstUp, 0);
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

TEST(FoundationRightPress, TheWasteThenShowsTheCardBeneath) {
  EmptyBoard();
  // The cursor is on the two, with the three beneath and the nine still to be turned. The first
  // press takes the two and the cursor drops to 1; the second takes the three and it drops to 0.
  SetStock({H(3), H(2), S(9)}, 2);
  SetFoundation(8, 1);
  DrawBoard();
  int16_t moves = 0;
  ToFoundation(520, 30, moves);
  EXPECT_EQ(stockPos, 1);
  EXPECT_EQ(stock[0], 2);
  EXPECT_EQ(PixelsOffRedraw(), 0);
  ToFoundation(520, 30, moves);
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(piles[8].firstUp, 3);
  EXPECT_EQ(stockPos, 0) << "the stock still holds the nine";
}

TEST(FoundationRightPress, NothingOnAnEmptyWaste) {
  EmptyBoard();
  SetStock({S(1)}, 0);
  int16_t moves = 0;
  ToFoundation(520, 30, moves);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(Where(S(1)), 12);
}

TEST(FoundationAuto, SweepsUntilNothingMoves) {
  // One move opens the next. The two and three of hearts leave the waste, then the four leaves
  // column 1. The ace of diamonds uncovers the ace of clubs, followed by the two from column 7 and
  // the three beneath it. The nine of clubs has to stay, as clubs reach just three.
  EmptyBoard();
  SetStock({H(3), H(2)}, 2);
  SetFoundation(8, 1);
  SetColumn(1, {}, {C(9), H(4)});
  SetColumn(2, {C(1)}, {D(1)});
  SetColumn(7, {C(3)}, {C(2)});
  AutoPlay();
  EXPECT_EQ(piles[8].firstUp, 4);
  EXPECT_EQ(piles[9].firstUp, 1);
  EXPECT_EQ(piles[10].firstUp, 3);
  EXPECT_EQ(stock[0], 0);
  EXPECT_EQ(Where(C(9)), 1);
  EXPECT_EQ(PollsTaken(), 0) << "AUTO waits for nothing itself";
}

TEST(FoundationAuto, NeverTurnsTheStock) {
  EmptyBoard();
  // The ace would fit, but it lies after the cursor and the five covers the waste.
  SetStock({S(5), S(1)}, 1);
  AutoPlay();
  EXPECT_EQ(piles[11].firstUp, 0);
  EXPECT_EQ(stockPos, 1);
}

// Where the next heart lies, and whether a press on the hearts foundation fetches it.
struct FillCase {
  const char* name;
  // Runs on a board whose hearts foundation already holds the ace, so the two is the card looked
  // for.
  void (*place)();
  bool moves;
};

const FillCase fillCases[] = {
    {"top of a column", [] { SetColumn(6, {C(8)}, {S(10), H(2)}); }, true},
    {"face down", [] { SetColumn(6, {H(2)}, {S(10)}); }, false},
    {"under another card", [] { SetColumn(6, {}, {H(2), C(1)}); }, false},
    {"in the stock", [] { SetStock({S(9), H(2)}, 1); }, false},
    {"on the waste", [] { SetStock({S(9), H(2)}, 2); }, true},
    {"beneath the waste card", [] { SetStock({H(2), S(9)}, 2); }, false},
};

TEST(FoundationFill, FetchesOnlyAnOpenNextCard) {
  for (const FillCase& c : fillCases) {
    EmptyBoard();
    SetFoundation(8, 1);
    c.place();
    bool found = false;
    FillFoundation(8, found);
    EXPECT_EQ(found, c.moves) << c.name;
    EXPECT_EQ(piles[8].firstUp, c.moves ? 2 : 1) << c.name;
    EXPECT_EQ(PollsTaken(), c.moves ? 1 : 0) << c.name << ": waits for the release after a move";
  }
}

TEST(FoundationFill, LeavesFoundUnchangedWhenNothingMoves) {
  EmptyBoard();
  SetColumn(1, {}, {H(1)});
  // Starts as true to show that a call without a move does not reset it; a caller has to clear it
  // beforehand.
  bool found = true;
  FillFoundation(9, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(Where(H(1)), 1);
}

TEST(FoundationFill, NumbersBesideTheFoundationsMatchNoSuit) {
  // Foundations 8 to 11 stand for suits 1 to 4, so 7 and 12 would mean suits 0 and 5. Open aces
  // are laid out because an empty foundation would accept them.
  for (int f : {7, 12}) {
    EmptyBoard();
    SetColumn(1, {}, {H(1)});
    SetColumn(2, {}, {S(1)});
    SetStock({C(1)}, 1);
    bool found = false;
    FillFoundation(f, found);
    EXPECT_FALSE(found) << f;
    // Where gives the pile number, 12 for the stock, so the sum stays 15 when nothing has moved.
    EXPECT_EQ(Where(H(1)) + Where(S(1)) + Where(C(1)), 1 + 2 + 12) << f;
  }
}

// Everything home but the king of spades, which lies where `place` puts it.
void AllButTheLastKing(void (*place)()) {
  EmptyBoard();
  // Three full suits and twelve spades put 51 cards home.
  for (int f = 8; f <= 10; ++f) SetFoundation(f, 13);
  SetFoundation(11, 12);
  place();
}

TEST(FoundationWin, TheFiftySecondCardWinsHoweverItGoesUp) {
  AllButTheLastKing([] { SetColumn(4, {}, {S(13)}); });
  int16_t moves = 0;
  ToFoundation(170, 100, moves);
  EXPECT_TRUE(gameWon) << "right press";

  AllButTheLastKing([] { SetStock({S(13)}, 1); });
  bool found = false;
  FillFoundation(11, found);
  EXPECT_TRUE(gameWon) << "press on the foundation";

  AllButTheLastKing([] { SetColumn(7, {}, {S(13)}); });
  AutoPlay();
  EXPECT_TRUE(gameWon) << "AUTO";
}

TEST(FoundationWin, TestedEvenWhenNothingMoves) {
  AllButTheLastKing([] { SetColumn(4, {}, {S(13)}); });
  int16_t moves = 0;
  // This press lands on the stock and moves nothing, yet the test for a win still runs and must
  // say no with 51 cards home.
  ToFoundation(460, 40, moves);
  EXPECT_FALSE(gameWon) << "twelve spades are not a win";
  // Completes the board without a move, so AutoPlay has nothing to carry up and must still notice
  // the win.
  SetFoundation(11, 13);
  SetColumn(4, {}, {});
  AutoPlay();
  EXPECT_TRUE(gameWon) << "AUTO on a finished board";
}

}  // namespace
