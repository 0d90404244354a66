/*
 * Checks the shuffle, the deal and the random numbers behind them through the global records.
 * NewGame seeds, shuffles and deals, in that order, and the tests then read deck, piles and stock.
 * The shuffle shows in the deck alone: columns and stock hold deck positions, which are the same
 * in each deal.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/deal.h"
#include "game/records.h"
#include "support/run.h"

namespace {

void NewGame(uint32_t seed) {
  randSeed = seed;
  Shuffle();
  Deal();
}

TEST(Deal, SameSeedSameCards) {
  NewGame(1234);
  // Copies are needed because the next NewGame overwrites the globals.
  CardInfo firstDeck[53];
  std::copy(std::begin(deck), std::end(deck), firstDeck);
  Pile firstPiles[12];
  std::copy(std::begin(piles), std::end(piles), firstPiles);
  NewGame(1234);
  for (int c = 1; c <= 52; ++c) {
    EXPECT_EQ(deck[c].id, firstDeck[c].id) << "position " << c;
  }
  for (int p = 1; p <= 7; ++p) {
    for (int j = 1; j <= 30; ++j) EXPECT_EQ(piles[p].slot[j].card, firstPiles[p].slot[j].card);
  }
  NewGame(1235);
  int same = 0;
  for (int c = 1; c <= 52; ++c) same += deck[c].id == firstDeck[c].id;
  // Two unrelated orders agree in about one position on average, so 10 leaves ample room.
  EXPECT_LT(same, 10) << "another seed should give another order";
}

TEST(Deal, EveryCardExactlyOnce) {
  for (uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
    NewGame(seed);
    std::set<std::pair<int, int>> faces;
    for (int c = 1; c <= 52; ++c) {
      const CardInfo& card = deck[c];
      faces.insert({card.suit, card.rank});
      EXPECT_EQ(card.colour, card.suit <= 2 ? 4 : 1);
      EXPECT_EQ(card.id, (card.suit - 1) * 13 + card.rank);
    }
    EXPECT_EQ(faces.size(), 52u);
    // The multiset keeps duplicates, so its size counts the cards dealt; the set of the same size
    // then proves that none was dealt twice.
    std::multiset<int> refs;
    for (int p = 1; p <= 11; ++p)
      for (int j = 1; j <= piles[p].count; ++j) refs.insert(piles[p].slot[j].card);
    for (int k = 1; k <= 24; ++k) refs.insert(stock[k]);
    EXPECT_EQ(refs.size(), 52u);
    EXPECT_EQ(std::set<int>(refs.begin(), refs.end()).size(), 52u);
  }
}

TEST(Deal, LayoutOfTheTable) {
  dealRule = dealOneCard;
  NewGame(99);
  // Positions run on from column to column: column 1 gets 1, column 2 gets 2 and 3, column 7 gets
  // 22 to 28, which is why the stock starts at 29.
  int position = 1;
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(piles[i].count, i);
    EXPECT_EQ(piles[i].firstUp, i);
    for (int j = 1; j <= 30; ++j) {
      const PileSlot& slot = piles[i].slot[j];
      if (j <= i) {
        EXPECT_EQ(slot.card, position++);
        EXPECT_EQ(slot.face, j == i ? faceUp : faceDown);
      } else {
        EXPECT_EQ(slot.card, 0);
        EXPECT_EQ(slot.face, faceEmpty);
      }
    }
  }
  for (int f = 8; f <= 11; ++f) {
    EXPECT_EQ(piles[f].firstUp, 0);
    EXPECT_EQ(piles[f].count, 0);
  }
  EXPECT_EQ(stock[0], 24);
  for (int k = 1; k <= 24; ++k) EXPECT_EQ(stock[k], 28 + k);
  EXPECT_EQ(stockPos, 1);
  dealRule = dealEveryThird;
  NewGame(99);
  EXPECT_EQ(stockPos, 3);
}

TEST(Deal, NewDealClearsThePreviousGame) {
  NewGame(5);
  piles[8].firstUp = 13;
  // A deal fills at most seven slots of a column, so slot 25 is emptied just by clearing the whole
  // pile.
  piles[3].slot[25] = PileSlot{7, faceUp};
  NewGame(6);
  EXPECT_EQ(piles[8].firstUp, 0);
  EXPECT_EQ(piles[3].slot[25].card, 0);
}

TEST(Deal, LookupCardOfNothing) {
  int16_t suit = 9, rank = 9, colour = 9, ref = 9;
  LookupCard(0, suit, rank, colour, ref);
  // The OR is 0 only if all four values are 0; they start at 9 so that an untouched one is
  // noticed.
  EXPECT_EQ(suit | rank | colour | ref, 0);
}

TEST(Deal, RandomStaysInRangeAndCoversIt) {
  randSeed = 42;
  std::set<int> seen;
  // About 96 draws fall on each value, so a missing one points to the generator; the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 5000; ++i) {
    int value = Random(52);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 52);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 52u);
}

}  // namespace
