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

// The two cards that could take this one: a rank higher, of the other colour.
uint64_t Parents(int card) {
  int first = (Suit(card) < 2 ? 2 : 0) * 16 + Rank(card) + 1;
  return CardBit(first) | CardBit(first + 16);
}

// The face-up cards with cards on them, each with the cards below those on it in their suits:
// such a card becomes a column's top only after the cards on it have gone home.
struct Covered {
  uint64_t card[52];
  uint64_t needs[52];
  int count;
};

Covered CoveredCards(const Board& b, const Layout& layout) {
  Covered covered;
  covered.count = 0;
  for (int c = 0; c < layout.columns; ++c) {
    uint64_t needs = 0;
    for (int j = b.count[c] - 1; j >= b.down[c]; --j) {
      if (needs != 0) {
        covered.card[covered.count] = CardBit(b.card[c][j]);
        covered.needs[covered.count++] = needs;
      }
      needs |= LowerInSuit(b.card[c][j]);
    }
  }
  return covered;
}

uint64_t HomeCards(const Board& b) {
  uint64_t home = 0;
  for (int s = 0; s < 4; ++s) home |= LowerInSuit(s * 16 + b.home[s] + 1);
  return home;
}

// A stock card takes a run only once it lies on a column: a king in an empty one, any other card
// on a parent that is then a top, in the tableau or itself come from the stock so.
uint64_t Unplaceable(uint64_t stock, uint64_t tops, bool kingsPlace) {
  uint64_t waiting = stock;
  for (bool changed = true; changed;) {
    changed = false;
    for (uint64_t m = waiting; m != 0; m &= m - 1) {
      int card = std::countr_zero(m);
      if (Rank(card) == 13 ? !kingsPlace : (Parents(card) & tops) == 0) continue;
      tops |= CardBit(card);
      waiting &= ~CardBit(card);
      changed = true;
    }
  }
  return waiting;
}

// What stays fixed while the set shrinks.
// A column's way to become empty, as far as its deepest card goes.
struct Deepest {
  uint64_t down;     // the column's face-down cards
  uint64_t needs;    // the cards below it in its suit, or below its run's cards when it heads the run
  uint64_t parents;  // its parents, none for a king
};

struct Ground {
  Deepest deepest[solverColumns];  // read only with kings
  int columns;
  Covered covered;
  uint64_t home;
  uint64_t stock;  // zero unless stockParents
  bool chains;     // homeChains
  bool kings;      // a king waits for an empty column: emptyColumns, and none is empty now
};

constexpr uint64_t suitCards = 0x3ffe;  // ranks 1 to 13 of the suit at bit 0
constexpr uint64_t kingCards = uint64_t{1} << 13 | uint64_t{1} << 29 | uint64_t{1} << 45 | uint64_t{1} << 61;

// Cards that can never go home while the buried cards stay buried: those, every card above one
// in its suit, and every card under one in its column, which it leaves only by going home.
uint64_t Homeless(const Ground& ground, uint64_t buried) {
  if (!ground.chains) return buried;
  uint64_t homeless = buried;
  for (uint64_t before = 0; before != homeless;) {
    before = homeless;
    for (int s = 0; s < 4; ++s) {
      uint64_t suit = suitCards << (s * 16);
      uint64_t lowest = homeless & suit & (~(homeless & suit) + 1);
      if (lowest != 0) homeless |= suit & ~(lowest - 1);
    }
    for (int k = 0; k < ground.covered.count; ++k) {
      if ((ground.covered.needs[k] & homeless) != 0) homeless |= ground.covered.card[k];
    }
  }
  return homeless;
}

// Cards that can never take a run while the buried cards stay buried: those at home, the buried
// ones, and those under cards that can leave them only by going home and never can.
uint64_t NoParentsInTableau(const Ground& ground, uint64_t buried, uint64_t homeless) {
  uint64_t none = buried | ground.home;
  for (int k = 0; k < ground.covered.count; ++k) {
    if ((ground.covered.needs[k] & homeless) != 0) none |= ground.covered.card[k];
  }
  return none;
}

// Whether a column can ever be empty, when none is now, while the buried cards stay buried: one
// that holds none of them and whose deepest card can leave, by going home or onto a parent. A
// king there leaves for no parent, and for an empty column only when there is one already.
bool EmptyColumnPossible(const Ground& ground, uint64_t buried, uint64_t homeless, uint64_t none) {
  for (int c = 0; c < ground.columns; ++c) {
    const Deepest& d = ground.deepest[c];
    if ((d.down & buried) == 0 && ((d.needs & homeless) == 0 || (d.parents & ~none) != 0)) return true;
  }
  return false;
}

bool NoneEmpty(const Board& b, const Layout& layout) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.count[c] == 0) return false;
  }
  return true;
}

// Read only when no column is empty.
void DeepestCards(const Board& b, const Layout& layout, Deepest (&deepest)[solverColumns]) {
  for (int c = 0; c < layout.columns; ++c) {
    int bottom = b.card[c][0];
    uint64_t down = 0;
    for (int j = 0; j < b.down[c]; ++j) down |= CardBit(b.card[c][j]);
    deepest[c] = {down, b.down[c] > 0 ? LowerInSuit(bottom) : NeedsFrom(b, c, 0),
                  Rank(bottom) == 13 ? 0 : Parents(bottom)};
  }
}

// The cards no head can go onto (those above and the stock cards that could never lie on a
// column), and whether a king can find an empty column.
struct Places {
  uint64_t none;
  bool empty;
};

Places NoParents(const Ground& ground, uint64_t buried, uint64_t homeless) {
  uint64_t none = NoParentsInTableau(ground, buried, homeless);
  // Counting every stock card as a possible parent here only lets more columns empty.
  bool empty = !ground.kings || EmptyColumnPossible(ground, buried, homeless, none);
  uint64_t stock = ground.stock & ~none;
  return {stock == 0 ? none : none | Unplaceable(stock, ~none & ~ground.stock, empty), empty};
}

// A card whose leaving lets the cards under it come up: the head of a column's run, a face-down
// card (which must head a run before it leaves), or under one pass a card on the waste.
// No initializers: a set leaves most of its piles unwritten.
struct Pile {
  uint64_t down;     // the cards under it
  uint64_t parents;  // the cards its head could go onto; none for a king, which needs an empty column
  uint64_t needs;    // the cards below those of its run in their suits
  bool in;
};

constexpr int maxPiles = solverColumns * (maxColumnCards / 2) + solverStockSize;

// Gathered in two rounds: first the cards under every pile, then only the piles that stay in
// while all of those are buried, since in most positions no pile does.
struct PileSet {
  Pile pile[maxPiles];
  int count = 0;
  bool gathering = true;
  uint64_t buried = 0;    // the first round's: the cards under every pile
  bool kings = false;      // a king heads a pile of its own
  bool kingHeads = false;  // and one does
  uint64_t homeless = 0;  // the cards that never go home while those stay buried
  Places places{};        // where heads can go while those stay buried
  void Add(uint64_t down, int head, uint64_t needs) {
    bool king = Rank(head) == 13;
    if (down == 0 || (king && !kings)) return;
    if (gathering) {
      buried |= down;
      kingHeads = kingHeads || king;
      return;
    }
    uint64_t parents = king ? 0 : Parents(head);
    if (Stuck(parents, needs, homeless, places)) pile[count++] = Pile{down, parents, needs, true};
  }
  static bool Stuck(uint64_t parents, uint64_t needs, uint64_t homeless, const Places& places) {
    bool placed = parents == 0 ? places.empty : (parents & ~places.none) != 0;
    return (needs & homeless) != 0 && !placed;
  }
};

void AddColumn(const Board& b, int c, bool hiddenHeads, PileSet& set) {
  uint64_t under = 0;
  for (int j = 0; j < b.down[c]; ++j) {
    if (hiddenHeads && j > 0) set.Add(under, b.card[c][j], LowerInSuit(b.card[c][j]));
    under |= CardBit(b.card[c][j]);
  }
  set.Add(under, b.card[c][b.down[c]], NeedsFrom(b, c, b.down[c]));
}

// With one pass the waste is a pile: the cards under a waste card come back only once it is
// taken, and turning more cards only covers them further.
void AddWaste(const Board& b, const Layout& layout, bool hiddenHeads, PileSet& set) {
  if (layout.rule.unlimitedPasses || b.cursor == 0 || (b.stockMask & (1u << (b.cursor - 1))) == 0) return;
  uint64_t under = 0;
  for (uint32_t m = b.stockMask & ((1u << b.cursor) - 1); m != 0; m &= m - 1) {
    int pos = std::countr_zero(m) + 1;
    int card = layout.stockCard[pos];
    if (hiddenHeads || pos == b.cursor) set.Add(under, card, LowerInSuit(card));
    under |= CardBit(card);
  }
}

void AddPiles(const Board& b, const Layout& layout, bool wastePile, bool hiddenHeads, PileSet& set) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.down[c] > 0) AddColumn(b, c, hiddenHeads, set);
  }
  if (wastePile) AddWaste(b, layout, hiddenHeads, set);
}

// With several cards a press and unlimited passes the presses reach the same stock positions
// until a card leaves the stock. A card then comes within reach only if a card before it has
// left, which shifts the groups a press turns, or the card after it, which leaves it on the waste. So of the stock cards out of reach,
// those stay out whose earlier cards and next card all stay: each either out of reach too, or
// never going home nor taking a place while the buried cards stay buried.
uint32_t StillOutOfReach(const Board& b, const Layout& layout, uint32_t out, uint64_t homeless, uint64_t none) {
  uint32_t leaves = 0;
  for (uint32_t within = out == 0 ? 0 : b.stockMask & ~out; within != 0;) {
    for (uint32_t m = within; m != 0; m &= m - 1) {
      int card = layout.stockCard[std::countr_zero(m) + 1];
      if ((LowerInSuit(card) & homeless) == 0 || (CardBit(card) & none) == 0) leaves |= m & (~m + 1);
    }
    within = 0;
    for (uint32_t m = out; m != 0; m &= m - 1) {
      uint32_t at = m & (~m + 1);
      uint32_t after = b.stockMask & ~(at | (at - 1));
      if ((b.stockMask & (at - 1) & leaves) != 0 || (after & (~after + 1) & leaves) != 0) within |= at;
    }
    out &= ~within;
  }
  return out;
}

// Those out of reach now, less those that a card bound for home brings within reach: no card
// below such a card in its suit is anywhere but home, so it leaves whatever stays buried.
uint32_t OutOfReach(const Board& b, const Layout& layout, bool stockGroups, uint64_t home) {
  if (!stockGroups || !layout.rule.unlimitedPasses || AllStockInReach(layout.rule)) return 0;
  uint32_t out = b.stockMask & ~ReachableStock(layout.rule, b.stockMask, b.cursor);
  return out == 0 ? 0 : StillOutOfReach(b, layout, out, ~home, ~uint64_t{0});
}

}  // namespace

// A set of piles none of whose heads could leave while the cards under all of them stay put:
// whichever left first would need a card that is still under one of them. A king leaves only
// for an empty column, which may never come while they stay put. Stock cards that stay out of
// reach while those stay put join the buried ones.
bool BuriedForGood(const Board& b, const Layout& layout, const SolverReductions& cuts) {
  PileSet set;
  set.kings = cuts.emptyColumns && NoneEmpty(b, layout);
  AddPiles(b, layout, cuts.wasteDeadEnds, cuts.hiddenHeads, set);
  uint64_t home = HomeCards(b);
  uint32_t out = OutOfReach(b, layout, cuts.stockGroups, home);
  if (set.buried == 0) return false;
  Ground ground{{}, layout.columns, CoveredCards(b, layout), home, cuts.stockParents ? StockCards(layout, b.stockMask) : 0,
                cuts.homeChains, false};
  // Only kings wait for an empty column, in the set or in the stock.
  ground.kings = set.kings && (set.kingHeads || (ground.stock & kingCards) != 0);
  if (ground.kings) DeepestCards(b, layout, ground.deepest);
  uint64_t seed = set.buried | StockCards(layout, out);
  set.homeless = Homeless(ground, seed);
  set.places = NoParents(ground, seed, set.homeless);
  set.gathering = false;
  AddPiles(b, layout, cuts.wasteDeadEnds, cuts.hiddenHeads, set);
  // With every pile and stock card stuck, as many stay out of reach as ever can.
  out = StillOutOfReach(b, layout, out, set.homeless, set.places.none);
  int in = set.count;
  for (bool changed = true; changed && in > 0;) {
    changed = false;
    uint64_t buried = StockCards(layout, out);
    for (int k = 0; k < set.count; ++k) buried |= set.pile[k].in ? set.pile[k].down : 0;
    uint64_t homeless = Homeless(ground, buried);
    Places places = NoParents(ground, buried, homeless);
    for (int k = 0; k < set.count; ++k) {
      Pile& pile = set.pile[k];
      if (!pile.in || PileSet::Stuck(pile.parents, pile.needs, homeless, places)) continue;
      pile.in = false;
      --in;
      changed = true;
    }
    uint32_t stays = StillOutOfReach(b, layout, out, homeless, places.none);
    changed = changed || stays != out;
    out = stays;
  }
  return in > 0;
}
