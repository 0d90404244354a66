#include "game/deal.h"

#include "game/records.h"

uint32_t randSeed;

// PCG-RXS-M-XS 32/32: the 32-bit seed is the generator's entire state.
static uint32_t NextRandom() {
  uint32_t state = randSeed;
  randSeed = state * 747796405u + 2891336453u;
  uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
  return (word >> 22u) ^ word;
}

int Random(int n) {
  // Lemire's multiply-and-reject keeps every value equally likely.
  auto limit = static_cast<uint32_t>(n);
  uint64_t product = uint64_t{NextRandom()} * limit;
  auto low = static_cast<uint32_t>(product);
  if (low < limit) {
    uint32_t threshold = -limit % limit;
    while (low < threshold) {
      product = uint64_t{NextRandom()} * limit;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

static CardInfo CardOfId(int id) {
  auto suit = static_cast<int16_t>((id - 1) / 13 + 1);
  auto rank = static_cast<int16_t>(id - (suit - 1) * 13);
  auto colour = static_cast<int16_t>(suit <= 2 ? 4 : 1);
  return CardInfo{static_cast<int16_t>(id), suit, rank, colour};
}

void Shuffle() {
  for (int c = 1; c <= 52; ++c) deck[c].id = 0;
  for (int i = 1; i <= 52; ++i) {
    int c = Random(52) + 1;
    while (deck[c].id != 0) c = Random(52) + 1;
    deck[c] = CardOfId(i);
  }
  stockPos = 1;
}

void Deal() {
  for (int p = 1; p <= 11; ++p) piles[p] = Pile{};
  for (int i = 1; i <= 7; ++i) {
    for (int j = 1; j <= i; ++j) {
      piles[i].slot[j] = PileSlot{stockPos, j == i ? faceUp : faceDown};
      ++stockPos;
    }
    piles[i].firstUp = static_cast<int16_t>(i);
    piles[i].count = static_cast<int16_t>(i);
  }
  for (int k = 1; stockPos <= 52; ++k, ++stockPos) stock[k] = stockPos;
  for (int k = 25; k <= 52; ++k) stock[k] = 0;
  stock[0] = 24;
  stockPos = dealRule >= 2 ? 3 : 1;
}
