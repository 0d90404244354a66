/*
 * Plays deals through scripted mouse input and checks the records, beeps and screen at the end.
 * Where a test needs a certain kind of deal, it looks for a seed with a predicate, which may also
 * note the columns or aces it found in globals. LookAtDeal then lays that deal out so that
 * positions can be read and a script built from them. RunChecked starts again from the seed and
 * changes the records, so values from the deal have to be saved before the run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/records.h"
#include "hosts/script/script.h"
#include "play/session.h"
#include "support/board.h"

namespace {

// A column whose top card goes onto another column's top at the deal, with cards under it.
int moveFrom, moveTo;

bool HasColumnMove() {
  // Starts at 2 because column 1 has a single card at the deal and so nothing to turn up. When
  // this returns true, the two globals are left at the pair found.
  for (moveFrom = 2; moveFrom <= 7; ++moveFrom) {
    for (moveTo = 1; moveTo <= 7; ++moveTo) {
      if (Builds(TopCard(moveFrom), TopCard(moveTo))) return true;
    }
  }
  return false;
}

struct Dealt {
  uint32_t seed;
  Pile piles[12];
  int16_t stock[53];
};

// The deal with a column move, and the records as dealt.
Dealt ColumnMoveDeal() {
  // FindSeed gives 0 when no seed fits.
  Dealt deal{FindSeed(HasColumnMove), {}, {}};
  LookAtDeal(deal.seed);
  // Called again for its side effect, so that moveFrom and moveTo belong to the deal now in the
  // records.
  HasColumnMove();
  std::memcpy(deal.piles, piles, sizeof piles);
  std::memcpy(deal.stock, stock, sizeof stock);
  return deal;
}

bool AsDealt(const Dealt& deal) {
  return std::memcmp(deal.piles, piles, sizeof piles) == 0 &&
         std::memcmp(deal.stock, stock, sizeof stock) == 0;
}

std::string Carry(int fromCol, int toCol) {
  return DragTo(ColumnX(fromCol), TopY(fromCol), ColumnX(toCol), TopY(toCol) + 12);
}

TEST(PlayByMouse, ADragBetweenColumns) {
  Dealt deal = ColumnMoveDeal();
  ASSERT_NE(deal.seed, 0u);
  // Read before the run, which changes the column's top.
  CardRef card = TopCard(moveFrom);
  ASSERT_EQ(RunChecked(Seed(deal.seed) + Carry(moveFrom, moveTo) + Mouse(300, 300, 0)), 3)
      << runFault;
  EXPECT_EQ(Where(card), moveTo);
  // Column n is dealt n cards, so moveTo ends with one more, and slot moveFrom - 1 is the new top
  // of the column that gave.
  EXPECT_EQ(piles[moveTo].count, moveTo + 1);
  EXPECT_EQ(piles[moveFrom].slot[moveFrom - 1].face, faceUp);
  EXPECT_EQ(scriptBeeps, 0);
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

TEST(PlayByMouse, ARefusedDropBeepsOnEveryPassAndKeepsTheCards) {
  Dealt deal = ColumnMoveDeal();
  // The search goes on to the first column whose top will not take the card.
  int refusing = moveFrom == 1 ? 2 : 1;
  while (Builds(TopCard(moveFrom), TopCard(refusing))) ++refusing;
  CardRef card = TopCard(moveFrom);
  // The last argument of Mouse repeats the state, so three passes with the button up over the
  // refusing column give three beeps. The final place is in line with moveTo, which would take the
  // card, but down in the button row, where nothing is dropped.
  std::string carry = Seed(deal.seed) + Mouse(ColumnX(moveFrom), 200, 1) +
                      Mouse(ColumnX(refusing), 100, 1) + Mouse(ColumnX(refusing), 100, 0, 3) +
                      Mouse(ColumnX(moveTo), buttonY, 0, 2);
  ASSERT_EQ(RunChecked(carry), 3) << runFault;
  EXPECT_EQ(scriptBeeps, 3);
  EXPECT_EQ(Where(card), 0) << "still in hand, over the button row too";

  // The whole script runs again from the seed with the return added, so the count is 3 and not 6.
  ASSERT_EQ(RunChecked(carry + Mouse(ColumnX(moveFrom), 30, 0) + Mouse(300, 300, 0)), 3)
      << runFault;
  EXPECT_EQ(scriptBeeps, 3);
  EXPECT_TRUE(AsDealt(deal)) << "back on its own column";
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

TEST(PlayByMouse, ARunPutBackOnItsOwnColumn) {
  Dealt deal = ColumnMoveDeal();
  std::string moved = Seed(deal.seed) + Carry(moveFrom, moveTo);
  ASSERT_EQ(RunChecked(moved + Mouse(300, 300, 0)), 3);
  Pile column = piles[moveTo];
  std::string putBack = Mouse(ColumnX(moveTo), 30, 1) + Mouse(500, 300, 1) +
                        Mouse(ColumnX(moveTo), 250, 1) + Mouse(ColumnX(moveTo), 250, 0);
  ASSERT_EQ(RunChecked(moved + putBack + Mouse(300, 300, 0)), 3) << runFault;
  // Two held cards show that the moved card and the one it was put on were lifted together as a
  // run.
  EXPECT_EQ(mostHeld, 2);
  EXPECT_EQ(std::memcmp(&piles[moveTo], &column, sizeof column), 0);
  EXPECT_EQ(piles[moveTo].slot[moveTo - 1].face, faceDown);
  EXPECT_EQ(scriptBeeps, 0);
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

// Two aces open at the deal, on column tops or the waste.
CardRef openAces[2];

bool TwoOpenAces() {
  int found = 0;
  // Column 8 stands for the waste. The loop stops at two aces, which is also all that openAces can
  // hold.
  for (int col = 1; col <= 8 && found < 2; ++col) {
    CardRef card = col <= 7 ? TopCard(col) : WasteCard();
    if (deck[card].rank == 1) openAces[found++] = card;
  }
  return found == 2;
}

std::string RightPressOn(CardRef card) {
  int col = Where(card);
  // 12 is the waste's place. y 330 is far below the dealt cards but still counts as a press on the
  // column.
  return col == 12 ? Right(520, 40) : Right(ColumnX(col), 330);
}

TEST(PlayByMouse, RightPressAndFoundationPressSendCardsHome) {
  uint32_t seed = FindSeed(TwoOpenAces);
  ASSERT_NE(seed, 0u);
  LookAtDeal(seed);
  TwoOpenAces();
  // Suits count from 1, so home is 8 to 11. For 8 the press below lands at 55 * 7 + 30 = 415,
  // inside that foundation's place.
  int home = 7 + deck[openAces[1]].suit;
  std::string script = Seed(seed) + RightPressOn(openAces[0]) +
                       Left(55 * (home - 1) + 30, 205) + Mouse(300, 300, 0);
  ASSERT_EQ(RunChecked(script), 3) << runFault;
  EXPECT_EQ(Where(openAces[0]), 7 + deck[openAces[0]].suit);
  EXPECT_EQ(Where(openAces[1]), home);
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

bool AnOpenAce() {
  for (int col = 1; col <= 7; ++col) {
    if (deck[TopCard(col)].rank == 1) return true;
  }
  return false;
}

bool NextForItsFoundation(CardRef card) {
  // An empty foundation has firstUp 0, so an ace fits it. The test for 0 comes first because 0
  // means no card.
  return card != 0 && piles[7 + deck[card].suit].firstUp + 1 == deck[card].rank;
}

TEST(PlayByMouse, AutoSweepsEverythingOpenHome) {
  uint32_t seed = FindSeed(AnOpenAce);
  LookAtDeal(seed);
  int dealtAt[53];
  for (CardRef card = 1; card <= 52; ++card) dealtAt[card] = Where(card);
  ASSERT_EQ(RunChecked(Seed(seed) + Left(autoX, buttonY) + Mouse(300, 300, 0)), 3) << runFault;
  int home = 0;
  for (CardRef card = 1; card <= 52; ++card) {
    int at = Where(card);
    // A card either stayed or went home, so a move between columns would fail here.
    EXPECT_TRUE(at == dealtAt[card] || (at >= 8 && at <= 11)) << "card " << card;
    home += at >= 8 && at <= 11;
  }
  EXPECT_GE(home, 1);
  for (int col = 1; col <= 7; ++col) EXPECT_FALSE(NextForItsFoundation(TopCard(col))) << col;
  EXPECT_FALSE(NextForItsFoundation(WasteCard()));
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

TEST(PlayByMouse, HintMakesOneMove) {
  Dealt deal = ColumnMoveDeal();
  ASSERT_EQ(RunChecked(Seed(deal.seed) + Left(hintX, buttonY) + Mouse(300, 300, 0)), 3);
  EXPECT_TRUE(hintUsed);
  EXPECT_EQ(scriptBeeps, 0);
  int moved = 0;
  // Hint makes its own choice when several columns fit, so the test counts changed columns and
  // does not name them.
  for (int col = 1; col <= 7; ++col) moved += piles[col].count != deal.piles[col].count;
  EXPECT_EQ(moved, 2) << "one column gave, one took";
}

bool NothingToPlay() {
  // 8 is the waste here. At the deal the foundations are empty and no column is, so aces are the
  // only cards that can go home and a king has nowhere to go.
  for (int from = 1; from <= 8; ++from) {
    CardRef card = from <= 7 ? TopCard(from) : WasteCard();
    if (deck[card].rank == 1) return false;
    for (int to = 1; to <= 7; ++to) {
      if (Builds(card, TopCard(to))) return false;
    }
  }
  return true;
}

TEST(PlayByMouse, HintWithNothingToPlayBeeps) {
  uint32_t seed = FindSeed(NothingToPlay);
  ASSERT_NE(seed, 0u);
  ASSERT_EQ(RunChecked(Seed(seed) + Left(hintX, buttonY) + Mouse(300, 300, 0)), 3);
  EXPECT_EQ(scriptBeeps, 1);
  EXPECT_FALSE(hintUsed);
}

TEST(PlayByMouse, TheTurningArea) {
  struct Case {
    int x, y;
    bool turns;
  };
  for (Case c : {Case{440, 50, true}, Case{439, 50, false}, Case{490, 20, true},
                 Case{491, 50, false}, Case{460, 75, true}, Case{470, 92, true},
                 Case{470, 93, false}}) {
    ASSERT_EQ(RunChecked(Seed(1) + Left(c.x, c.y) + Mouse(300, 300, 0)), 3);
    // The deal shows the third stock card and a press turns three more, from 3 to 6.
    EXPECT_EQ(stockPos, c.turns ? 6 : 3) << c.x << "," << c.y;
  }
}

}  // namespace
