// The deck in creation order, so that position c holds card c. Called by the picture tools
// before they draw chosen faces.
#pragma once
#include "game/records.h"
#include "game/rules.h"

inline void OrderDeck() {
  for (int c = 1; c <= 52; ++c) deck[c] = CardOfNumber(c);
}
