#include "shell/solver_position.h"

#include <cstring>

#include "game/deal.h"
#include "game/records.h"
#include "game/rules.h"

// The solver numbers the columns and the stock's places as the game does.
static_assert(solverColumns == lastColumn);

namespace {

struct RecordsView {
  const CardInfo* deck;
  const Pile* piles;
  const int16_t* stock;
  int stockPos;
  int rule;
  int passCount;
};

int8_t CardId(const CardInfo* deck, CardRef ref) {
  // A reference outside 1 to 52 becomes 0, which the solver's board reads as no card.
  if (ref < 1 || ref > 52) return 0;
  return static_cast<int8_t>(CardNumber(deck[ref].suit, deck[ref].rank));
}

SolverPosition PositionOf(const RecordsView& r) {
  SolverPosition p;
  p.rule = SolverRule(r.rule);
  p.passCount = r.passCount;
  for (int c = 0; c < solverColumns; ++c) {
    const Pile& pile = r.piles[c + 1];
    SolverColumn& column = p.column[c];
    column.count = static_cast<int8_t>(pile.count);
    column.faceDown = static_cast<int8_t>(pile.count > 0 ? pile.firstUp - 1 : 0);
    for (int j = 0; j < pile.count; ++j) column.card[j] = CardId(r.deck, pile.slot[j + 1].card);
  }
  for (int s = 0; s < 4; ++s) p.home[s] = static_cast<int8_t>(r.piles[firstFoundation + s].firstUp);
  for (int k = 1; k <= solverStockSize; ++k) p.stock[k] = CardId(r.deck, r.stock[k]);
  p.stockPos = r.stockPos;
  return p;
}

// The hand goes back as Drop returns it to its own place: the waste card to its old position,
// a run onto its own column over the card that is still face down.
void ReturnHand(SolverPosition& p) {
  if (dragCount <= 0) return;
  // A dragFrom of 0 stands for the waste; columns count from 1, hence the - 1 below.
  if (dragFrom == 0) {
    p.stock[dragStockPos] = CardId(deck, drag[1]);
    p.stockPos = dragStockPos;
    return;
  }
  SolverColumn& column = p.column[dragFrom - 1];
  // Appends after the cards PositionOf has already copied, so this must run after it; drag[1] is
  // the first card to go back.
  for (int i = 1; i <= dragCount; ++i) column.card[column.count++] = CardId(deck, drag[i]);
  // Taken from dragFromFirstUp and not from the pile as it now stands, replacing the count
  // PositionOf set.
  column.faceDown = static_cast<int8_t>(dragFromFirstUp > 0 ? dragFromFirstUp - 1 : 0);
}

}  // namespace

SolverStockRule SolverRule(int rule) {
  // A number no rule has turns nothing, as NextCard does; the solver answers nothing for it.
  if (rule < 0 || rule >= dealRuleCount) return {0, false};
  return {stockRules[rule].turned, stockRules[rule].unlimitedPasses};
}

SolverPosition PositionFromRecords() {
  SolverPosition p = PositionOf({deck, piles, stock, stockPos, dealRule, passCount});
  ReturnHand(p);
  return p;
}

SolverPosition PositionFromDeal(uint32_t seed, int rule) {
  CardInfo cards[53] = {};
  Pile pileSet[lastFoundation + 1] = {};
  int16_t stockSet[53] = {};
  // DealInto gets the cursor to set, and its value becomes the position's stockPos.
  int16_t cursor = 1;
  ShuffleInto(seed, cards);
  DealInto(static_cast<int16_t>(rule), pileSet, stockSet, cursor);
  return PositionOf({cards, pileSet, stockSet, cursor, rule, 0});
}

bool SamePosition(const SolverPosition& a, const SolverPosition& b) {
  if (a.rule != b.rule || a.columns != b.columns || a.stockPos != b.stockPos) return false;
  for (int c = 0; c < solverColumns; ++c) {
    const SolverColumn &x = a.column[c], &y = b.column[c];
    if (x.count != y.count || x.faceDown != y.faceDown) return false;
    // Only the first count cards are compared, so whatever lies beyond them in the array cannot
    // make equal columns differ.
    if (std::memcmp(x.card, y.card, static_cast<size_t>(x.count)) != 0) return false;
  }
  return std::memcmp(a.home, b.home, sizeof a.home) == 0 && std::memcmp(a.stock, b.stock, sizeof a.stock) == 0;
}
