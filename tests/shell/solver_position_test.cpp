// The solver's copy of a position: from the records as they stand, and from a seed alone.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/records.h"
#include "shell/solver_position.h"
#include "solver/solver.h"
#include "support/board.h"

namespace {

TEST(SolverPosition, FromADealMatchesTheGamesOwnDeal) {
  for (int rule = 0; rule < dealRuleCount; ++rule) {
    for (uint32_t seed : {0u, 1u, 7u, 123456789u, 4294967295u}) {
      dealRule = static_cast<int16_t>(rule);
      randSeed = seed;
      Shuffle();
      Deal();
      uint32_t after = randSeed;
      SolverPosition fromSeed = PositionFromDeal(seed, rule);
      EXPECT_TRUE(SamePosition(fromSeed, PositionFromRecords())) << "seed " << seed << " rule " << rule;
      EXPECT_EQ(randSeed, after) << "the game's generator is left alone";
    }
  }
}

TEST(SolverPosition, CardsInHandCountWhereTheyCameFrom) {
  EmptyBoard();
  SetColumn(3, {S(9), H(2)}, {C(7), H(6)});
  SetStock({D(4), D(5), D(6)}, 2);
  SolverPosition before = PositionFromRecords();
  // The run of column 3 in hand, as StartDrag leaves the records.
  dragCount = 2;
  drag[1] = C(7);
  drag[2] = H(6);
  dragFrom = 3;
  dragFromFirstUp = 3;
  dragFromCount = 4;
  piles[3].slot[3] = piles[3].slot[4] = PileSlot{0, faceEmpty};
  piles[3].firstUp = piles[3].count = 2;
  EXPECT_TRUE(SamePosition(PositionFromRecords(), before));
  dragCount = 0;
  SetColumn(3, {S(9), H(2)}, {C(7), H(6)});
  // The waste card in hand.
  dragCount = 1;
  drag[1] = D(5);
  dragFrom = 0;
  dragStockPos = 2;
  stock[2] = 0;
  stock[0] = 2;
  stockPos = 1;
  EXPECT_TRUE(SamePosition(PositionFromRecords(), before));
  dragCount = 0;
}

}  // namespace
