// The solver's own compact position and the stock folding. Used by the search, the move
// generator and the writer of winning lines.
#pragma once
#include <cstdint>

#include "solver/solver.h"

// A card is suit * 16 + rank, suit 0..3 (hearts, diamonds red; clubs, spades black), rank 1..13.
inline int Suit(int card) { return card >> 4; }
inline int Rank(int card) { return card & 15; }
// A position's card number, (suit - 1) * 13 + rank, as a card here, and back.
inline uint8_t CardCode(int id) { return id <= 0 ? 0 : static_cast<uint8_t>((id - 1) / 13 * 16 + (id - 1) % 13 + 1); }
inline int CardId(int card) { return Suit(card) * 13 + Rank(card); }
inline bool Builds(int card, int onto) {
  return Rank(card) + 1 == Rank(onto) && (Suit(card) >> 1) != (Suit(onto) >> 1);
}
// Sets of cards are 64-bit masks by card.
inline uint64_t CardBit(int card) { return uint64_t{1} << card; }
// The cards of this card's suit below it.
inline uint64_t LowerInSuit(int card) { return ((uint64_t{1} << Rank(card)) - 2) << (Suit(card) * 16); }

constexpr int maxColumnCards = 20;
constexpr int wasteSource = 7;  // Move::from for a card taken from the stock
constexpr int homeTarget = 8;   // Move::to for a foundation

struct Board {
  uint8_t count[solverColumns];
  uint8_t down[solverColumns];  // card[c][0..down - 1] lie face down
  uint8_t card[solverColumns][maxColumnCards];
  uint8_t home[4];
  uint32_t stockMask;  // bit k - 1: stock position k still holds its card
  uint8_t cursor;      // a stock position, 0 for an empty waste
};

// What stays fixed during a solve.
struct Layout {
  SolverStockRule rule;
  int columns;
  uint8_t stockCard[solverStockSize + 1];  // by position
};

Board BoardFromPosition(const SolverPosition& p, Layout& layout);
// The cards at the stock positions of a mask like stockMask.
uint64_t StockCards(const Layout& layout, uint32_t positions);

// One card at a time with unlimited passes: every present stock card stays within reach whatever
// is taken, and every cursor is one state.
inline bool AllStockInReach(const SolverStockRule& rule) { return rule.turned == 1 && rule.unlimitedPasses; }
// Enough presses to go round any stock twice under any rule.
constexpr int mostPresses = 4 * solverStockSize;

// Stock positions whose card NextCard presses can bring to the waste, as a mask like stockMask.
uint32_t ReachableStock(const SolverStockRule& rule, uint32_t mask, int cursor);
// The cursor after the card at pos has been taken: the present card before it, or 0.
int CursorAfterTake(uint32_t mask, int pos);
// One cursor for every cursor from which the presses reach the same cards and leave the same
// states behind.
int CursorClass(const SolverStockRule& rule, uint32_t mask, int cursor);
// One NextCard press as the game makes it, on a stock of its own.
int PressNext(const SolverStockRule& rule, uint32_t mask, int cursor);
