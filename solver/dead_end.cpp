#include "solver/dead_end.h"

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

// The run can leave its column only onto a parent of its head, or by going home card by card.
bool RunStays(const Board& b, const Layout& layout, uint64_t buried, int c) {
  if ((NeedsFrom(b, c, b.down[c]) & buried) == 0) return false;
  int head = b.card[c][b.down[c]];
  int first = (Suit(head) < 2 ? 2 : 0) * 16 + Rank(head) + 1;
  return ParentLost(b, layout, buried, first) && ParentLost(b, layout, buried, first + 16);
}

}  // namespace

// A set of columns each of whose runs could leave only through a card buried in one of them:
// whichever run left first would need a card that is still buried. Kings' runs can always hope
// for an empty column, so they are left out.
bool BuriedForGood(const Board& b, const Layout& layout) {
  uint64_t down[solverColumns] = {};
  bool in[solverColumns] = {};
  for (int c = 0; c < layout.columns; ++c) {
    in[c] = b.down[c] > 0 && Rank(b.card[c][b.down[c]]) < 13;
    for (int j = 0; j < b.down[c]; ++j) down[c] |= CardBit(b.card[c][j]);
  }
  for (bool changed = true; changed;) {
    changed = false;
    uint64_t buried = 0;
    for (int c = 0; c < layout.columns; ++c) buried |= in[c] ? down[c] : 0;
    for (int c = 0; c < layout.columns; ++c) {
      if (!in[c] || RunStays(b, layout, buried, c)) continue;
      in[c] = false;
      changed = true;
    }
  }
  for (int c = 0; c < layout.columns; ++c) {
    if (in[c]) return true;
  }
  return false;
}
