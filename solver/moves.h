// The moves of a position, with the stock folded into "this stock card is played", and the
// moves that cannot hurt. Used by the search and by the writer of winning lines.
#pragma once
#include <cstdint>

#include "solver/board.h"

struct Move {
  uint8_t from;  // column 0..6, or wasteSource
  uint8_t to;    // column 0..6, or homeTarget
  uint8_t pos;   // the stock position of a card from the stock
  int16_t score;  // the search tries higher scores first
};

constexpr int maxMoves = 192;

int GenerateMoves(const Board& b, const Layout& layout, const SolverReductions& reductions,
                  Move (&moves)[maxMoves]);
void ApplyMove(Board& b, const Layout& layout, const Move& m, bool cursorClasses);
// A move that no winning line needs to avoid, if there is one; with byRanks, also a card whose
// lower cards of the other colour are home or next, and of its own colour two ranks down.
bool FindSafeMove(const Board& b, const Layout& layout, bool byRanks, Move& m);
// For two moves a and b of one position: whether some move after b leads to a position that
// can also follow a, which it then writes into a. It is a itself when the two share no column
// (nor the stock, unless under unlimited passes one card at a time, where every cursor is one
// state) or when b puts cards on the run that a moves; and a sent where the run went when a
// puts cards on the run that b moves.
bool Counterpart(const Layout& layout, Move& a, const Move& b, bool cursorClasses);
// The stock positions within reach once the card at pos has been taken from b.
uint32_t ReachAfterTake(const Layout& layout, const Board& b, int pos, bool cursorClasses);
// Two stock moves into different places, each still legal once the other is made (the reach
// after each as ReachAfterTake gives it): in either order they end in positions that differ at
// most in the cursor.
bool TakenEitherWay(const Move& a, const Move& b, uint32_t reachAfterA, uint32_t reachAfterB);
// The stock positions within reach had the card at pos been taken last, the rest as it is. A
// card taken next ends in the same position either way, since a take sets the cursor anew.
uint32_t ReachHadTakenLast(const Layout& layout, const Board& b, int pos, bool cursorClasses);
// The card that a move carries (the head of a run).
int MovedCard(const Board& b, const Layout& layout, const Move& m);
