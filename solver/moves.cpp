#include "solver/moves.h"

#include <bit>

namespace {

int Top(const Board& b, int c) { return b.count[c] > 0 ? b.card[c][b.count[c] - 1] : 0; }
bool GoesHome(const Board& b, int card) { return b.home[Suit(card)] + 1 == Rank(card); }

// Both foundations of the other colour hold every card that could ever lie on this one.
bool SafeHome(const Board& b, int card) {
  if (!GoesHome(b, card)) return false;
  int r = Rank(card);
  int other = Suit(card) < 2 ? 2 : 0;
  return r <= 2 || (b.home[other] >= r - 1 && b.home[other + 1] >= r - 1);
}

struct Adder {
  Move (&moves)[maxMoves];
  int n = 0;
  void Add(int from, int to, int pos, int score) {
    moves[n++] = Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                      static_cast<uint8_t>(pos), static_cast<int8_t>(score)};
  }
};

// Places in the tableau that take a card or a run headed by this card.
void AddTargets(const Board& b, const Layout& layout, bool symmetry, int head, int from, int pos,
                int score, Adder& out) {
  bool king = Rank(head) == 13;
  bool emptyTried = false;
  for (int t = 0; t < layout.columns; ++t) {
    if (t == from) continue;
    if (b.count[t] == 0) {
      if (!king || (symmetry && emptyTried)) continue;
      emptyTried = true;
      out.Add(from, t, pos, score);
    } else if (Builds(head, Top(b, t))) {
      out.Add(from, t, pos, score + 1);
    }
  }
}

void AddColumnMoves(const Board& b, const Layout& layout, bool symmetry, Adder& out) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.count[c] == 0) continue;
    int down = b.down[c];
    int top = Top(b, c);
    bool flips = down > 0 && b.count[c] == down + 1;
    if (GoesHome(b, top)) out.Add(c, homeTarget, 0, flips ? 60 + down : 30);
    int head = b.card[c][down];
    // A king's run alone in its column only changes places with an empty column.
    if (down == 0 && Rank(head) == 13) continue;
    AddTargets(b, layout, symmetry, head, c, 0, down > 0 ? 50 + down : 10, out);
  }
}

void AddStockMoves(const Board& b, const Layout& layout, bool symmetry, Adder& out) {
  uint32_t reach = ReachableStock(layout.rule, b.stockMask, b.cursor);
  for (uint32_t m = reach; m != 0; m &= m - 1) {
    int pos = std::countr_zero(m) + 1;
    int card = layout.stockCard[pos];
    if (GoesHome(b, card)) out.Add(wasteSource, homeTarget, pos, 40);
    AddTargets(b, layout, symmetry, card, wasteSource, pos, 20, out);
  }
}

// The waste card, and under one pass the card after it: taking either leaves every other
// card as reachable as before.
uint32_t SafeStock(const Board& b, const Layout& layout) {
  if (layout.rule == 0) return b.stockMask;
  if (layout.rule == 2) return 0;
  uint32_t waste = b.cursor > 0 ? b.stockMask & (1u << (b.cursor - 1)) : 0;
  if (layout.rule != 1) return waste;
  uint32_t later = b.stockMask & (~0u << b.cursor);
  return waste | (later & (~later + 1));
}

}  // namespace

int GenerateMoves(const Board& b, const Layout& layout, bool symmetry, Move (&moves)[maxMoves]) {
  Adder out{moves};
  AddColumnMoves(b, layout, symmetry, out);
  AddStockMoves(b, layout, symmetry, out);
  return out.n;
}

int MovedCard(const Board& b, const Layout& layout, const Move& m) {
  if (m.from == wasteSource) return layout.stockCard[m.pos];
  return m.to == homeTarget ? Top(b, m.from) : b.card[m.from][b.down[m.from]];
}

void ApplyMove(Board& b, const Layout& layout, const Move& m, bool cursorClasses) {
  int card = MovedCard(b, layout, m);
  if (m.to == homeTarget) ++b.home[Suit(card)];
  if (m.from == wasteSource) {
    if (m.to != homeTarget) b.card[m.to][b.count[m.to]++] = static_cast<uint8_t>(card);
    b.stockMask &= ~(1u << (m.pos - 1));
    int cursor = CursorAfterTake(b.stockMask, m.pos);
    if (cursorClasses) cursor = CursorClass(layout.rule, b.stockMask, cursor);
    b.cursor = static_cast<uint8_t>(cursor);
    return;
  }
  int c = m.from;
  int first = m.to == homeTarget ? b.count[c] - 1 : b.down[c];
  if (m.to != homeTarget) {
    for (int j = first; j < b.count[c]; ++j) b.card[m.to][b.count[m.to]++] = b.card[c][j];
  }
  b.count[c] = static_cast<uint8_t>(first);
  if (first > 0 && first == b.down[c]) --b.down[c];
}

bool FindSafeMove(const Board& b, const Layout& layout, Move& m) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.count[c] == 0 || !SafeHome(b, Top(b, c))) continue;
    m = Move{static_cast<uint8_t>(c), homeTarget, 0, 0};
    return true;
  }
  for (uint32_t s = SafeStock(b, layout); s != 0; s &= s - 1) {
    int pos = std::countr_zero(s) + 1;
    if (!SafeHome(b, layout.stockCard[pos])) continue;
    m = Move{wasteSource, homeTarget, static_cast<uint8_t>(pos), 0};
    return true;
  }
  return false;
}
