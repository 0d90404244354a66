// The deck in creation order, so that position c holds card c. Called by the picture tools
// before they draw chosen faces.
#pragma once
#include <cstdint>

#include "game/records.h"

inline void OrderDeck() {
  for (int c = 1; c <= 52; ++c) {
    auto suit = static_cast<int16_t>((c - 1) / 13 + 1);
    auto rank = static_cast<int16_t>(c - (suit - 1) * 13);
    deck[c] =
        CardInfo{static_cast<int16_t>(c), suit, rank, static_cast<int16_t>(suit <= 2 ? 4 : 1)};
  }
}
