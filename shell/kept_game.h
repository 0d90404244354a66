// The game in play as a line of text that a host may keep (the page keeps it for its address,
// across a reload), and that text read back. Called by the main loop: after each pass with the
// hand empty, and at the first deal.
#pragma once
#include <cstdint>
#include <string>

#include "game/records.h"

// What the text holds: the deal's seed and rule and the records that play has changed since.
// The deck follows from the seed; the hand is empty.
struct KeptGame {
  uint32_t seed;
  int16_t rule;
  Pile piles[lastFoundation + 1];
  int16_t stock[53];
  int16_t stockPos, passCount;
  bool hintUsed, showCounts;
};

// The records now, of the deal dealt from seed, every byte set, so that two compare whole.
KeptGame GameNow(uint32_t seed);
std::string KeptGameText(const KeptGame& game);
// False, with game left unspecified, unless the text is this build's and its board one that
// play can reach: each card once, the foundations in suit and order, the faces as the columns
// turn them, every number in its range.
bool ReadKeptGame(const std::string& text, KeptGame& game);
// Into the records, over the deal of game.seed under game.rule, dealt and noted before.
void PutKeptGame(const KeptGame& game);
