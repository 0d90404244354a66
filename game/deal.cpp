/*
 * Shuffles by dropping cards 1 to 52 into random free deck positions, then deals positions, so
 * piles and stock refer into the deck instead of copying cards. Shuffle must run before Deal,
 * because it sets stockPos to 1, where dealing starts. Both pass the game's records to the Into
 * versions, which change only their arguments.
 */
#include "game/deal.h"

#include "game/records.h"
#include "game/rules.h"

uint32_t randSeed;

// PCG-RXS-M-XS 32/32: the 32-bit seed is the generator's entire state.
static uint32_t NextRandom(uint32_t& seed) {
  uint32_t state = seed;
  seed = state * 747796405u + 2891336453u;
  uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
  return (word >> 22u) ^ word;
}

static int RandomFrom(uint32_t& seed, int n) {
  // Lemire's multiply-and-reject keeps every value equally likely.
  auto limit = static_cast<uint32_t>(n);
  uint64_t product = uint64_t{NextRandom(seed)} * limit;
  auto low = static_cast<uint32_t>(product);
  if (low < limit) {
    // This is 2^32 mod limit, 48 for a limit of 52; a low half beneath it is redrawn.
    uint32_t threshold = -limit % limit;
    while (low < threshold) {
      product = uint64_t{NextRandom(seed)} * limit;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

int Random(int n) { return RandomFrom(randSeed, n); }

void ShuffleInto(uint32_t& seed, CardInfo (&cards)[53]) {
  for (int c = 1; c <= 52; ++c) cards[c].id = 0;
  for (int i = 1; i <= 52; ++i) {
    // An id other than 0 marks a taken position, so the number of draws varies with the seed.
    int c = RandomFrom(seed, 52) + 1;
    while (cards[c].id != 0) c = RandomFrom(seed, 52) + 1;
    cards[c] = CardOfNumber(i);
  }
}

void Shuffle() {
  ShuffleInto(randSeed, deck);
  stockPos = 1;
}

void DealInto(int16_t rule, Pile (&pileSet)[lastFoundation + 1], int16_t (&stockSet)[53],
              int16_t& cursor) {
  for (int p = 1; p <= lastFoundation; ++p) pileSet[p] = Pile{};
  for (int i = 1; i <= lastColumn; ++i) {
    for (int j = 1; j <= i; ++j) {
      pileSet[i].slot[j] = PileSlot{cursor, j == i ? faceUp : faceDown};
      ++cursor;
    }
    pileSet[i].firstUp = static_cast<int16_t>(i);
    pileSet[i].count = static_cast<int16_t>(i);
  }
  // The columns took positions 1 to 28, so stockSet[1..24] receives 29 to 52.
  for (int k = 1; cursor <= 52; ++k, ++cursor) stockSet[k] = cursor;
  for (int k = 25; k <= 52; ++k) stockSet[k] = 0;
  stockSet[0] = 24;
  // The deal makes the first press: the waste shows the last card it turns.
  cursor = rule >= 0 && rule < dealRuleCount ? stockRules[rule].turned : 1;
}

void Deal() { DealInto(dealRule, piles, stock, stockPos); }
