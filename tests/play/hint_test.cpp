/*
 * Gives Hint one small board at a time and checks which move it makes. Hint plays the move itself
 * and reports through found, so the tests compare where cards lie before and after. The table of
 * cases fixes the order of preference: column to column, then the waste to a column, then columns
 * to the foundations, and last the waste to a foundation. The other tests cover the card uncovered
 * by a move, the beep, and repeated calls.
 */
#include <gtest/gtest.h>

#include "game/records.h"
#include "hosts/script/script.h"
#include "play/hint.h"
#include "support/board.h"

namespace {

struct HintCase {
  const char* name;
  void (*setUp)();
  CardRef card;  // the card the hint moves, 0 when it finds nothing
  int to;        // where that card ends
};

const HintCase hintCases[] = {
    {"a king in slot 1 stays, even beside an empty column",
     [] { SetColumn(1, {}, {S(13)}); }, 0, 0},
    {"a king below face-down cards goes to the lowest empty column",
     [] {
       SetColumn(1, {}, {S(9)});
       SetColumn(3, {}, {C(2)});
       SetColumn(5, {H(3)}, {S(13)});
     },
     S(13), 2},
    {"an ace goes home, never onto a two",
     [] {
       // The ace is red and one lower than the black two, so by colour and rank it would build
       // there.
       SetColumn(3, {C(5)}, {H(1)});
       SetColumn(6, {}, {S(2)});
     },
     H(1), 8},
    {"a column move comes before a foundation move",
     [] {
       SetColumn(1, {}, {S(1)});
       SetColumn(4, {}, {D(5)});
       SetColumn(6, {}, {C(6)});
     },
     D(5), 6},
    {"the run of the higher-numbered column moves",
     [] {
       SetColumn(2, {}, {H(9)});
       SetColumn(5, {}, {D(9)});
       SetColumn(7, {}, {S(10)});
     },
     D(9), 7},
    {"the lowest-numbered column that fits gets the run",
     [] {
       SetColumn(7, {}, {H(9)});
       SetColumn(2, {}, {C(10)});
       SetColumn(4, {}, {S(10)});
     },
     H(9), 2},
    {"a column move comes before the waste",
     [] {
       SetStock({D(9)}, 1);
       SetColumn(1, {}, {S(5)});
       SetColumn(3, {}, {C(10)});
       SetColumn(5, {}, {H(6)});
     },
     S(5), 5},
    {"the waste goes to a column before anything goes home",
     [] {
       SetStock({D(9)}, 1);
       SetColumn(1, {}, {H(1)});
       SetColumn(3, {}, {C(10)});
     },
     D(9), 3},
    {"a king on the waste goes to the lowest empty column",
     [] {
       SetStock({H(13)}, 1);
       SetColumn(1, {}, {C(2)});
       SetColumn(2, {}, {D(4)});
     },
     H(13), 3},
    {"hearts go home before spades",
     [] {
       // The ace of spades matches the two of hearts, and a column move would come first, so this
       // case also relies on aces not being built on columns.
       SetFoundation(8, 1);
       SetColumn(2, {}, {S(1)});
       SetColumn(4, {}, {H(2)});
     },
     H(2), 8},
    {"the waste card goes home last of all", [] { SetStock({C(1)}, 1); }, C(1), 10},
};

TEST(HintOrder, OneMoveByPreference) {
  for (const HintCase& c : hintCases) {
    EmptyBoard();
    c.setUp();
    int before[53];
    for (CardRef card = 1; card <= 52; ++card) before[card] = Where(card);
    bool found = false;
    Hint(true, found);
    EXPECT_EQ(found, c.card != 0) << c.name;
    EXPECT_EQ(hintUsed, found) << c.name;
    if (c.card != 0) {
      EXPECT_EQ(Where(c.card), c.to) << c.name;
    }
    int moved = 0;
    // Comparing all 52 places catches a second card that moved as well. The cases move single
    // cards; a longer run would count once for each card.
    for (CardRef card = 1; card <= 52; ++card) moved += Where(card) != before[card];
    EXPECT_EQ(moved, c.card ? 1 : 0) << c.name;
  }
}

TEST(HintOrder, TheCardAboveAMovedRunTurnsUp) {
  EmptyBoard();
  // The king is in slot 3 with backs beneath it, so it may leave for the empty column 1, and it
  // takes the queen along.
  SetColumn(5, {H(3), C(4)}, {S(13), H(12)});
  bool found = false;
  Hint(true, found);
  EXPECT_EQ(piles[1].count, 2);
  EXPECT_EQ(piles[5].count, 2);
  EXPECT_EQ(piles[5].firstUp, 2);
  EXPECT_EQ(piles[5].slot[2].face, faceUp);
  EXPECT_EQ(dragCount, 0);
}

TEST(HintOrder, NothingToDoBeepsUnlessQuiet) {
  for (bool quiet : {false, true}) {
    EmptyBoard();
    SetColumn(1, {}, {S(13)});
    // Starts true, so the test fails if Hint leaves found alone.
    bool found = true;
    Hint(quiet, found);
    EXPECT_FALSE(found);
    EXPECT_FALSE(hintUsed);
    EXPECT_EQ(scriptBeeps, quiet ? 0 : 1) << "quiet " << quiet;
  }
}

TEST(HintOrder, RepeatedHintsComeToAnEnd) {
  EmptyBoard();
  SetColumn(1, {}, {H(9)});
  SetColumn(2, {}, {C(10)});
  SetColumn(3, {}, {S(10)});
  SetColumn(4, {D(1)}, {C(9)});
  SetColumn(5, {}, {D(10)});
  int moves = 0;
  // The nine of hearts fits both black tens and could go to and fro between them; the limit of 20
  // turns such a loop into a failure. The last call, which finds nothing, is counted too.
  for (bool found = true; found && moves < 20; ++moves) Hint(true, found);
  EXPECT_LT(moves, 20);
  EXPECT_EQ(piles[9].firstUp, 1) << "the ace uncovered under the nine went home";
}

}  // namespace
