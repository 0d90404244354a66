/*
 * Holds the shared game state, zero at start apart from the dealing rule and the sound switch, and
 * resolves deck positions to cards.
 */
#include "game/records.h"

CardInfo deck[53];
Pile piles[lastFoundation + 1];
int16_t stock[53];
int16_t stockPos;
int16_t dealRule = dealEveryThird;
int16_t passCount;
bool gameWon;
bool hintUsed;
int16_t drag[14];
int16_t dragFrom;
int16_t dragFromFirstUp;
int16_t dragFromCount;
int16_t dragStockPos;
int16_t bgColour;
bool beepOn = true;
bool selfPlay;
bool showCounts;

void LookupCard(CardRef ref, int16_t& suit, int16_t& rank, int16_t& colour, int16_t& refOut) {
  // Answering zeros for no card lets callers test suit == 0 instead of checking the position
  // first.
  if (ref < 1 || ref > 52) {
    suit = rank = colour = refOut = 0;
    return;
  }
  suit = deck[ref].suit;
  rank = deck[ref].rank;
  colour = deck[ref].colour;
  refOut = ref;
}
