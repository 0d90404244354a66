#include "solver/dead_end.h"

#include <bit>

namespace {

// The cards of their suits below the cards from slot `from` to the top of a column: a card on a
// run leaves it only by going home, after those.
uint64_t NeedsFrom(const Board& b, int c, int from) {
  uint64_t needs = 0;
  for (int j = from; j < b.count[c]; ++j) needs |= LowerInSuit(b.card[c][j]);
  return needs;
}

// A parent can take the run one day unless it is home, buried, or lies under cards that can
// leave it only by going home and cannot all go home.
bool ParentLost(const Board& b, const Layout& layout, uint64_t buried, int parent) {
  if (b.home[Suit(parent)] >= Rank(parent) || (buried & CardBit(parent)) != 0) return true;
  for (int c = 0; c < layout.columns; ++c) {
    for (int j = b.down[c]; j < b.count[c]; ++j) {
      if (b.card[c][j] == parent) return (NeedsFrom(b, c, j + 1) & buried) != 0;
    }
  }
  return false;
}

// A pile whose hidden cards come up only once the card or run on top of them has left.
struct Pile {
  uint64_t down = 0;   // the hidden cards
  int head = 0;        // the card that must leave first, alone or heading its run
  uint64_t needs = 0;  // the cards below those of the run in their suits
  bool in = false;
};

// The run can leave its pile only onto a parent of its head, or by going home card by card.
bool RunStays(const Board& b, const Layout& layout, uint64_t buried, const Pile& pile) {
  if ((pile.needs & buried) == 0) return false;
  int first = (Suit(pile.head) < 2 ? 2 : 0) * 16 + Rank(pile.head) + 1;
  return ParentLost(b, layout, buried, first) && ParentLost(b, layout, buried, first + 16);
}

// With one pass the waste is a pile: the cards under the waste card come back only as the cards
// above them are taken, and turning more cards only covers them further.
Pile WastePile(const Board& b, const Layout& layout) {
  Pile pile;
  if (layout.rule != 1 || b.cursor == 0 || (b.stockMask & (1u << (b.cursor - 1))) == 0) return pile;
  for (uint32_t m = b.stockMask & ((1u << (b.cursor - 1)) - 1); m != 0; m &= m - 1) {
    pile.down |= CardBit(layout.stockCard[std::countr_zero(m) + 1]);
  }
  pile.head = layout.stockCard[b.cursor];
  pile.needs = LowerInSuit(pile.head);
  return pile;
}

}  // namespace

// A set of piles each of whose runs could leave only through a card buried in one of them:
// whichever run left first would need a card that is still buried. Kings' runs can always hope
// for an empty column, so they are left out.
bool BuriedForGood(const Board& b, const Layout& layout, bool wastePile) {
  Pile piles[solverColumns + 1];
  int count = layout.columns;
  for (int c = 0; c < layout.columns; ++c) {
    if (b.down[c] == 0) continue;
    for (int j = 0; j < b.down[c]; ++j) piles[c].down |= CardBit(b.card[c][j]);
    piles[c].head = b.card[c][b.down[c]];
    piles[c].needs = NeedsFrom(b, c, b.down[c]);
  }
  if (wastePile) piles[count++] = WastePile(b, layout);
  for (int k = 0; k < count; ++k) piles[k].in = piles[k].down != 0 && Rank(piles[k].head) < 13;
  for (bool changed = true; changed;) {
    changed = false;
    uint64_t buried = 0;
    for (int k = 0; k < count; ++k) buried |= piles[k].in ? piles[k].down : 0;
    for (int k = 0; k < count; ++k) {
      if (!piles[k].in || RunStays(b, layout, buried, piles[k])) continue;
      piles[k].in = false;
      changed = true;
    }
  }
  for (int k = 0; k < count; ++k) {
    if (piles[k].in) return true;
  }
  return false;
}
