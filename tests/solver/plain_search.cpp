/*
 * Searches depth first over whole copies of the records, so trying a move never needs undoing.
 * RawOf turns a position into 1-based slots, Successors copies the records for each move it tries,
 * and PlainSearch stacks the results whose KeyOf is new. A column's firstUp marks where its
 * face-up run begins and has to stay in step with count through each lift, drop and turn.
 */
#include "solver/plain_search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/stock_turn.h"

namespace {

// The records as the game keeps them: slots 1..count, faces 1 up and 2 down, foundation counts,
// stock[1..24] with holes and stock[0] the cards left, turned by the game's own stock.
struct Raw {
  StockRule rule;
  int columns;
  int count[8], firstUp[8];
  int slot[8][32];
  int face[8][32];
  int home[4];
  int16_t stock[53];
  int16_t stockPos;
  int16_t passes;  // no rule reads them
};

// Ids start at 1, so one comes off first: 13 gives suit 0 and rank 13, 14 gives suit 1 and rank 1.
int SuitOf(int id) { return (id - 1) / 13; }
int RankOf(int id) { return (id - 1) % 13 + 1; }
int ColourOf(int id) { return SuitOf(id) < 2 ? 4 : 1; }
// The cursor is tested first because stock[0] holds a count, not a card; a zero further on is a
// hole.
bool WasteHoldsCard(const Raw& r) { return r.stockPos > 0 && r.stock[r.stockPos] != 0; }

void StockBack(Raw& r) { CursorBack(r.stock, r.stockPos); }
void NextCard(Raw& r) { TurnStock(r.rule, r.stock, r.stockPos, r.passes); }

// The hand of StartDrag, dropped by the acceptance of Drop.
struct Hand {
  int from;  // 0 the waste, 1.. a column
  int cards[14];
  int n;
};

void TurnTop(Raw& r, int c) {
  // StartDrag leaves firstUp on the last face-down card; the drop turns it.
  if (r.firstUp[c] > 0) r.face[c][r.firstUp[c]] = 1;
}

// Lifts the waste card or a column's whole face-up run, never part of it. A refused drop puts
// nothing back, so the caller has to throw that copy away.
Hand PickUp(Raw& r, int from) {
  Hand h{from, {}, 0};
  if (from == 0) {
    h.cards[h.n++] = r.stock[r.stockPos];
    r.stock[r.stockPos] = 0;
    --r.stock[0];
    StockBack(r);
    return h;
  }
  for (int j = r.firstUp[from]; j <= r.count[from]; ++j) {
    h.cards[h.n++] = r.slot[from][j];
    r.slot[from][j] = 0;
    r.face[from][j] = 0;
  }
  // With firstUp 3 and count 5, slots 3 to 5 leave and both become 2, a card that stays face down
  // until TurnTop; from firstUp 1 both become 0, an empty column.
  r.firstUp[from] -= 1;
  r.count[from] = r.firstUp[from];
  return h;
}

bool DropOnColumn(Raw& r, const Hand& h, int c) {
  int n = r.count[c];
  int head = h.cards[0];
  bool kingOnEmpty = RankOf(head) == 13 && n == 0;
  bool builds = n > 0 && RankOf(r.slot[c][n]) == RankOf(head) + 1 && ColourOf(r.slot[c][n]) != ColourOf(head);
  if (!kingOnEmpty && !builds) return false;
  for (int i = 0; i < h.n; ++i) {
    ++n;
    r.slot[c][n] = h.cards[i];
    r.face[c][n] = 1;
  }
  r.count[c] = n;
  if (h.from > 0) TurnTop(r, h.from);
  if (r.firstUp[c] == 0) r.firstUp[c] = 1;
  return true;
}

bool DropHome(Raw& r, const Hand& h) {
  int card = h.cards[0];
  if (h.n != 1 || r.home[SuitOf(card)] + 1 != RankOf(card)) return false;
  ++r.home[SuitOf(card)];
  if (h.from > 0) TurnTop(r, h.from);
  return true;
}

// States with equal keys count as one. Left out are face, which follows from firstUp and the
// column's length, stock[0], which follows from the stock slots, and passes.
std::string KeyOf(const Raw& r) {
  std::string key;
  for (int c = 1; c <= r.columns; ++c) {
    key += static_cast<char>(r.firstUp[c]);
    for (int j = 1; j <= r.count[c]; ++j) key += static_cast<char>(r.slot[c][j]);
    key += '/';
  }
  for (int s = 0; s < 4; ++s) key += static_cast<char>(r.home[s]);
  for (int k = 1; k <= 24; ++k) key += static_cast<char>(r.stock[k]);
  key += static_cast<char>(r.stockPos);
  return key;
}

bool Won(const Raw& r) { return r.home[0] == 13 && r.home[1] == 13 && r.home[2] == 13 && r.home[3] == 13; }

// A right press: the top card of a column, or the waste card, home (a press on a foundation
// fetches the same cards).
bool ToFoundation(Raw& r, int from) {
  int card = from == 0 ? r.stock[r.stockPos] : r.slot[from][r.count[from]];
  if (r.home[SuitOf(card)] + 1 != RankOf(card)) return false;
  ++r.home[SuitOf(card)];
  if (from == 0) {
    r.stock[r.stockPos] = 0;
    --r.stock[0];
    StockBack(r);
    return true;
  }
  r.slot[from][r.count[from]] = 0;
  r.face[from][r.count[from]] = 0;
  --r.count[from];
  // With firstUp and count both 3, count has just dropped to 2, so firstUp follows it and that
  // card is turned up.
  if (r.count[from] < r.firstUp[from]) {
    --r.firstUp[from];
    if (r.firstUp[from] > 0) r.face[from][r.firstUp[from]] = 1;
  }
  return true;
}

// Every state one press or one drag and drop away.
std::vector<Raw> Successors(const Raw& r) {
  std::vector<Raw> next;
  Raw pressed = r;
  NextCard(pressed);
  next.push_back(pressed);
  for (int from = 0; from <= r.columns; ++from) {
    Raw s = r;
    if (from == 0 ? WasteHoldsCard(r) : r.count[from] > 0) {
      if (ToFoundation(s, from)) next.push_back(s);
    }
  }
  for (int from = 0; from <= r.columns; ++from) {
    if (from == 0 ? !WasteHoldsCard(r) : r.count[from] == 0) continue;
    for (int to = 0; to <= r.columns + 1; ++to) {
      // A fresh copy for each target, since PickUp changes it even when the drop fails. Target 0,
      // the waste, takes nothing; columns + 1 means the foundations.
      Raw s = r;
      Hand h = PickUp(s, from);
      bool dropped = to == r.columns + 1 ? DropHome(s, h) : to > 0 && to != from && DropOnColumn(s, h, to);
      if (dropped) next.push_back(s);
    }
  }
  return next;
}

Raw RawOf(const SolverPosition& p) {
  Raw r{};
  r.rule = StockRule{static_cast<int16_t>(p.rule.turned), p.rule.unlimitedPasses};
  r.columns = p.columns;
  for (int c = 1; c <= p.columns; ++c) {
    const SolverColumn& column = p.column[c - 1];
    r.count[c] = column.count;
    r.firstUp[c] = column.count > 0 ? column.faceDown + 1 : 0;
    for (int j = 1; j <= column.count; ++j) {
      r.slot[c][j] = column.card[j - 1];
      r.face[c][j] = j <= column.faceDown ? 2 : 1;
    }
  }
  for (int s = 0; s < 4; ++s) r.home[s] = p.home[s];
  for (int k = 1; k <= 24; ++k) {
    r.stock[k] = p.stock[k];
    r.stock[0] += p.stock[k] != 0;
  }
  r.stockPos = p.stockPos;
  return r;
}

}  // namespace

PlainAnswer PlainSearch(const SolverPosition& start, int mostStates) {
  std::vector<Raw> open{RawOf(start)};
  std::unordered_set<std::string> seen{KeyOf(open[0])};
  while (!open.empty()) {
    Raw r = open.back();
    open.pop_back();
    if (Won(r)) return PlainAnswer::won;
    for (const Raw& s : Successors(r)) {
      // States are marked when found, not when opened, so none is stacked twice; moves can lead
      // back to an earlier state, and without this the search might not end.
      if (!seen.insert(KeyOf(s)).second) continue;
      // The start counts too, and the answer is tooBig even if a won state already waits on the
      // stack.
      if (static_cast<int>(seen.size()) > mostStates) return PlainAnswer::tooBig;
      open.push_back(s);
    }
  }
  return PlainAnswer::lost;
}

// With 5 ranks, 3 columns and deeper 0, ranks 9 to 13 make 20 cards: 6 go to the columns and 14 to
// the stock. The columns must not need more cards than there are, nor leave over 24.
SolverPosition SmallDeal(std::mt19937& random, SolverStockRule rule, int ranks, int columns, int deeper) {
  std::vector<int> cards;
  for (int s = 0; s < 4; ++s) {
    for (int rank = 14 - ranks; rank <= 13; ++rank) cards.push_back(s * 13 + rank);
  }
  std::shuffle(cards.begin(), cards.end(), random);
  SolverPosition p;
  p.rule = rule;
  p.columns = columns;
  for (int s = 0; s < 4; ++s) p.home[s] = static_cast<int8_t>(13 - ranks);
  size_t next = 0;
  for (int c = 0; c < columns; ++c) {
    SolverColumn& column = p.column[c];
    column.count = static_cast<int8_t>(c + 1 + deeper);
    column.faceDown = static_cast<int8_t>(c + deeper);
    for (int j = 0; j < column.count; ++j) column.card[j] = static_cast<int8_t>(cards[next++]);
  }
  std::vector<int> positions(24);
  for (int k = 0; k < 24; ++k) positions[k] = k + 1;
  std::shuffle(positions.begin(), positions.end(), random);
  positions.resize(cards.size() - next);
  std::sort(positions.begin(), positions.end());
  for (int pos : positions) p.stock[pos] = static_cast<int8_t>(cards[next++]);
  // Zero joins only after the cards are placed, so no card lands in slot 0 but the cursor may
  // start there.
  positions.push_back(0);
  p.stockPos = positions[std::uniform_int_distribution<size_t>(0, positions.size() - 1)(random)];
  return p;
}
