#include "solver/moves.h"

#include <bit>

namespace {

int Top(const Board& b, int c) { return b.count[c] > 0 ? b.card[c][b.count[c] - 1] : 0; }
bool GoesHome(const Board& b, int card) { return b.home[Suit(card)] + 1 == Rank(card); }

// Nothing that could ever lie on this card needs it: every card of the other colour a rank
// lower is home or next, and so is every card of its own colour two ranks lower that could lie
// on those; byRanks says so, otherwise those of the other colour must all be home.
bool SafeHome(const Board& b, int card, bool byRanks) {
  if (!GoesHome(b, card)) return false;
  int r = Rank(card);
  int other = Suit(card) < 2 ? 2 : 0;
  if (r <= 2) return true;
  if (!byRanks) return b.home[other] >= r - 1 && b.home[other + 1] >= r - 1;
  int twin = Suit(card) ^ 1;
  return b.home[other] >= r - 2 && b.home[other + 1] >= r - 2 && b.home[twin] >= r - 3;
}

// The two cards that build on this one: a rank lower, of the other colour.
uint64_t Below(int card) {
  if (Rank(card) <= 1) return 0;
  int first = (Suit(card) < 2 ? 2 : 0) * 16 + Rank(card) - 1;
  return CardBit(first) | CardBit(first + 16);
}

constexpr uint64_t kings = uint64_t{1} << 13 | uint64_t{1} << 29 | uint64_t{1} << 45 | uint64_t{1} << 61;

// The cards at hand for the next move, by card.
struct Scene {
  uint64_t tops = 0;
  uint64_t heads = 0;       // heads of runs that can move somewhere else than an empty column
  uint64_t kingsReady = 0;  // kings that can go into an empty column
  uint64_t stock = 0;       // cards the stock can bring to the waste
  uint32_t reach = 0;       // the same by stock position
  uint64_t blocked = 0;     // face down, or in the stock out of reach
  int head[solverColumns];
};

Scene SceneOf(const Board& b, const Layout& layout) {
  Scene s;
  for (int c = 0; c < layout.columns; ++c) {
    s.head[c] = 0;
    if (b.count[c] == 0) continue;
    s.tops |= CardBit(Top(b, c));
    s.head[c] = b.card[c][b.down[c]];
    bool loneKing = b.down[c] == 0 && Rank(s.head[c]) == 13;
    if (!loneKing) s.heads |= CardBit(s.head[c]);
  }
  s.reach = ReachableStock(layout.rule, b.stockMask, b.cursor);
  s.stock = StockCards(layout, s.reach);
  s.kingsReady = (s.heads | s.stock) & kings;
  for (int c = 0; c < layout.columns; ++c) {
    for (int j = 0; j < b.down[c]; ++j) s.blocked |= CardBit(b.card[c][j]);
  }
  s.blocked |= StockCards(layout, b.stockMask & ~s.reach);
  return s;
}

uint64_t HeadsElsewhere(const Scene& s, int column) {
  return s.heads & ~(s.head[column] != 0 ? CardBit(s.head[column]) : 0);
}

// A move that only prepares another (a card home that turns nothing, a stock card played under
// one card with unlimited passes, a run moved off a column with nothing face down) is needed only
// when the move it prepares can follow, perhaps after other such moves. Those never turn a card,
// change which runs can move, or bring another stock card within reach, so each test below asks
// what they cannot change.
bool NextHomeReady(const Scene& s, int card) {
  return Rank(card) == 13 || (s.blocked & CardBit(card + 1)) == 0;
}

// A column's top card going home without turning a card lets the next of its suit go home,
// uncovers the card beneath, which then takes the card's twin or goes home itself, or empties
// the column for a king.
bool ColumnHomeHelps(const Board& b, const Scene& s, int c) {
  int top = Top(b, c);
  if (b.down[c] > 0 && b.count[c] == b.down[c] + 1) return true;
  if (NextHomeReady(s, top)) return true;
  if (b.count[c] == 1) return s.kingsReady != 0;
  int beneath = b.card[c][b.count[c] - 2];
  uint64_t twin = CardBit(top ^ 16);
  return ((HeadsElsewhere(s, c) | s.stock) & twin) != 0 || (s.blocked & LowerInSuit(beneath)) == 0;
}

struct Adder {
  Move (&moves)[maxMoves];
  int n = 0;
  void Add(int from, int to, int pos, int score) {
    moves[n++] = Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                      static_cast<uint8_t>(pos), static_cast<int16_t>(score)};
  }
};

struct Generator {
  const Board& b;
  const Layout& layout;
  const SolverReductions& reductions;
  Scene scene;
  Adder out;

  // Under one card with unlimited passes the stock keeps every card within reach, so a stock
  // card needs to come out only for a card that goes onto it at once.
  bool StockCardHelps(int card, int target) const {
    if (!reductions.onDemand || !AllStockInReach(layout.rule)) return true;
    uint64_t onto = HeadsElsewhere(scene, target) | (scene.stock & ~CardBit(card));
    return (onto & Below(card)) != 0;
  }

  // Places in the tableau that take a card or a run headed by this card.
  void AddTargets(int head, int from, int pos, int score) {
    bool king = Rank(head) == 13;
    bool emptyTried = false;
    for (int t = 0; t < layout.columns; ++t) {
      if (t == from) continue;
      bool fits = b.count[t] == 0 ? king && !(reductions.symmetry && emptyTried) : Builds(head, Top(b, t));
      if (!fits) continue;
      emptyTried = emptyTried || b.count[t] == 0;
      if (from == wasteSource && !StockCardHelps(head, t)) continue;
      out.Add(from, t, pos, score + (b.count[t] > 0));
    }
  }

  void AddColumnMoves() {
    for (int c = 0; c < layout.columns; ++c) {
      if (b.count[c] == 0) continue;
      int down = b.down[c];
      bool flips = down > 0 && b.count[c] == down + 1;
      if (GoesHome(b, Top(b, c)) && (!reductions.onDemand || ColumnHomeHelps(b, scene, c))) {
        out.Add(c, homeTarget, 0, flips ? 60 + down : 30);
      }
      int head = b.card[c][down];
      // A king's run alone in its column only changes places with an empty column.
      if (down == 0 && Rank(head) == 13) continue;
      // Moving a whole column's run away only empties the column, which only a king can use.
      if (down == 0 && reductions.onDemand && scene.kingsReady == 0) continue;
      AddTargets(head, c, 0, down > 0 ? 50 + down : 10);
    }
  }

  void AddStockMoves() {
    for (uint32_t m = scene.reach; m != 0; m &= m - 1) {
      int pos = std::countr_zero(m) + 1;
      int card = layout.stockCard[pos];
      bool homeHelps = !reductions.onDemand || !AllStockInReach(layout.rule) || NextHomeReady(scene, card);
      if (GoesHome(b, card) && homeHelps) out.Add(wasteSource, homeTarget, pos, 40);
      AddTargets(card, wasteSource, pos, 20);
    }
  }
};

// The stock cards whose taking leaves every other card as reachable as before: one card at a
// time, every card with unlimited passes, and once through the waste card and the card after it.
// Under any other rule a take shifts the cards the presses reach, so none.
uint32_t SafeStock(const Board& b, const Layout& layout) {
  if (AllStockInReach(layout.rule)) return b.stockMask;
  if (layout.rule.turned != 1 || layout.rule.unlimitedPasses) return 0;
  uint32_t waste = b.cursor > 0 ? b.stockMask & (1u << (b.cursor - 1)) : 0;
  uint32_t later = b.stockMask & (~0u << b.cursor);
  return waste | (later & (~later + 1));
}

}  // namespace

int GenerateMoves(const Board& b, const Layout& layout, const SolverReductions& reductions,
                  Move (&moves)[maxMoves]) {
  Generator g{b, layout, reductions, SceneOf(b, layout), Adder{moves}};
  g.AddColumnMoves();
  g.AddStockMoves();
  return g.out.n;
}

namespace {

uint32_t ColumnsOf(const Move& m) {
  return (m.from < wasteSource ? 1u << m.from : 0) | (m.to < homeTarget ? 1u << m.to : 0);
}

}  // namespace

bool Counterpart(const Layout& layout, Move& a, const Move& b, bool cursorClasses) {
  if (b.from < wasteSource && b.to < homeTarget && a.to == b.from) {
    a.to = b.to;
    return true;
  }
  if (a.from < wasteSource && a.to < homeTarget && b.to == a.from) return true;
  if ((ColumnsOf(a) & ColumnsOf(b)) != 0) return false;
  if (a.from != wasteSource || b.from != wasteSource) return true;
  return AllStockInReach(layout.rule) && cursorClasses;
}

namespace {

int CursorAfter(const Layout& layout, uint32_t mask, int pos, bool cursorClasses) {
  int cursor = CursorAfterTake(mask, pos);
  return cursorClasses ? CursorClass(layout.rule, mask, cursor) : cursor;
}

}  // namespace

uint32_t ReachAfterTake(const Layout& layout, const Board& b, int pos, bool cursorClasses) {
  uint32_t mask = b.stockMask & ~(1u << (pos - 1));
  return ReachableStock(layout.rule, mask, CursorAfter(layout, mask, pos, cursorClasses));
}

bool TakenEitherWay(const Move& a, const Move& b, uint32_t reachAfterA, uint32_t reachAfterB) {
  return a.from == wasteSource && b.from == wasteSource && a.pos != b.pos && (ColumnsOf(a) & ColumnsOf(b)) == 0 &&
         (reachAfterA & 1u << (b.pos - 1)) != 0 && (reachAfterB & 1u << (a.pos - 1)) != 0;
}

uint32_t ReachHadTakenLast(const Layout& layout, const Board& b, int pos, bool cursorClasses) {
  return ReachableStock(layout.rule, b.stockMask, CursorAfter(layout, b.stockMask, pos, cursorClasses));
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

bool FindSafeMove(const Board& b, const Layout& layout, bool byRanks, Move& m) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.count[c] == 0 || !SafeHome(b, Top(b, c), byRanks)) continue;
    m = Move{static_cast<uint8_t>(c), homeTarget, 0, 0};
    return true;
  }
  for (uint32_t s = SafeStock(b, layout); s != 0; s &= s - 1) {
    int pos = std::countr_zero(s) + 1;
    if (!SafeHome(b, layout.stockCard[pos], byRanks)) continue;
    m = Move{wasteSource, homeTarget, static_cast<uint8_t>(pos), 0};
    return true;
  }
  return false;
}
