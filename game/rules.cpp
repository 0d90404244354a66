/*
 * Converts between card numbers and suit and rank, and judges from the current records where a
 * card may go, without changing them.
 */
#include "game/rules.h"

int CardNumber(int suit, int rank) { return (suit - 1) * 13 + rank; }

CardInfo CardOfNumber(int number) {
  // Subtracting 1 first keeps a king in its own suit: 13 gives suit 1, rank 13, while 27 gives
  // suit 3, rank 1.
  auto suit = static_cast<int16_t>((number - 1) / 13 + 1);
  auto rank = static_cast<int16_t>(number - CardNumber(suit, 0));
  auto colour = static_cast<int16_t>(suit <= 2 ? 4 : 1);
  return CardInfo{static_cast<int16_t>(number), suit, rank, colour};
}

bool WasteShowsCard() { return stockPos > 0 && stock[stockPos] != 0; }

bool ColumnTakes(const Pile& column, int rank, int colour) {
  if (column.count == 0) return rank == king;
  int16_t suit, topRank, topColour, ref;
  LookupCard(column.slot[column.count].card, suit, topRank, topColour, ref);
  return topRank == rank + 1 && topColour != colour;
}

int TakingFoundation(CardRef card) {
  int16_t suit, rank, colour, ref;
  LookupCard(card, suit, rank, colour, ref);
  // An ace fits while firstUp is 0. Card 0 looks up as suit 0 and is turned down before a pile is
  // read.
  if (suit == 0 || piles[lastColumn + suit].firstUp + 1 != rank) return 0;
  return lastColumn + suit;
}
