/*
 * Checks the game's records against their own rules and describes the first break as text.
 * BoardFault runs the hand, the columns, the foundations and the stock in turn, and counts the
 * cards last. That order matters: the earlier checks bound the counts that the card count then
 * uses as loop limits. All of it only reads the records, so it can be called between moves.
 */
#include <string>

#include "game/records.h"
#include "support/board.h"

namespace {

struct Face {
  int16_t suit, rank, colour;
};

Face Describe(CardRef card) {
  Face face{};
  int16_t ref;
  LookupCard(card, face.suit, face.rank, face.colour, ref);
  return face;
}

// Each card one rank below the one before it and of the other colour.
bool RunBuilds(const CardRef* cards, int n) {
  // A run of one card or none passes.
  for (int i = 1; i < n; ++i) {
    Face upper = Describe(cards[i - 1]), lower = Describe(cards[i]);
    if (lower.rank != upper.rank - 1 || lower.colour == upper.colour) return false;
  }
  return true;
}

// The column a run has just left ends with its last face-down card until the run goes down.
bool Carried(int col) { return dragCount > 0 && dragFrom == col; }

// The tests go in order: slots past count are empty even in a carried column, and in a carried
// column all the rest are face down, including those from firstUp on.
int16_t FaceWanted(int col, int j) {
  const Pile& pile = piles[col];
  if (j > pile.count) return faceEmpty;
  if (j < pile.firstUp || Carried(col)) return faceDown;
  return faceUp;
}

std::string ColumnFault(int col) {
  const Pile& pile = piles[col];
  std::string where = "column " + std::to_string(col) + ": ";
  if (pile.count < 0 || pile.count > 19) return where + "count " + std::to_string(pile.count);
  // An empty column has firstUp 0; any other has it on one of its cards, so at least one counts as
  // turned up.
  bool firstUpFits = pile.count == 0 ? pile.firstUp == 0
                                     : pile.firstUp >= 1 && pile.firstUp <= pile.count;
  if (!firstUpFits) return where + "firstUp " + std::to_string(pile.firstUp);
  CardRef run[31];
  int runLength = 0;
  // Goes through all 30 slots, not just count, to catch cards or faces left behind above the top.
  for (int j = 1; j <= 30; ++j) {
    const PileSlot& slot = pile.slot[j];
    if (slot.face != FaceWanted(col, j)) return where + "face of slot " + std::to_string(j);
    // Both sides are truth values: a slot is 0 exactly when it lies above count.
    if ((slot.card == 0) != (j > pile.count)) return where + "card of slot " + std::to_string(j);
    if (slot.face == faceUp) run[runLength++] = slot.card;
  }
  // For a carried column nothing was collected, and the empty run passes.
  if (!RunBuilds(run, runLength)) return where + "face-up run out of sequence";
  return "";
}

// The height is in firstUp and count stays 0. Slot j must hold rank j of suit f - 7, so slot 4 of
// pile 10 is the 4 of suit 3. Faces stay faceEmpty even under cards.
std::string FoundationFault(int f) {
  const Pile& pile = piles[f];
  std::string where = "foundation " + std::to_string(f) + ": ";
  if (pile.count != 0 || pile.firstUp < 0 || pile.firstUp > 13) return where + "header";
  for (int j = 1; j <= 30; ++j) {
    const PileSlot& slot = pile.slot[j];
    Face face = Describe(slot.card);
    bool fits = j <= pile.firstUp ? face.suit == f - 7 && face.rank == j : slot.card == 0;
    if (!fits || slot.face != faceEmpty) return where + "slot " + std::to_string(j);
  }
  return "";
}

std::string StockFault() {
  int present = 0;
  for (int k = 1; k <= 24; ++k) present += stock[k] != 0;
  for (int k = 25; k <= 52; ++k) {
    if (stock[k] != 0) return "stock: entry " + std::to_string(k);
  }
  if (stock[0] != present) return "stock: count " + std::to_string(stock[0]);
  // The range is checked before the cursor is used as an index below.
  if (stockPos < 0 || stockPos > 24) return "stock: cursor " + std::to_string(stockPos);
  // Once the stock is empty the cursor may rest on any position.
  if (stock[0] > 0 && stockPos > 0 && stock[stockPos] == 0) return "stock: cursor on a hole";
  return "";
}

std::string HandFault() {
  if (dragCount < 0 || dragCount > 13) return "hand: count " + std::to_string(dragCount);
  for (int i = 1; i <= dragCount; ++i) {
    if (drag[i] == 0) return "hand: empty entry";
  }
  // The hand is filled from entry 1, so the run starts at drag + 1.
  if (!RunBuilds(drag + 1, dragCount)) return "hand: run out of sequence";
  return "";
}

std::string PlacesFault() {
  int seen[53] = {};
  auto see = [&](CardRef card) {
    // Numbers outside 1 to 52 are skipped to keep the index inside seen.
    if (card >= 1 && card <= 52) ++seen[card];
  };
  for (int p = 1; p <= 7; ++p) {
    for (int j = 1; j <= piles[p].count; ++j) see(piles[p].slot[j].card);
  }
  for (int f = 8; f <= 11; ++f) {
    for (int j = 1; j <= piles[f].firstUp; ++j) see(piles[f].slot[j].card);
  }
  for (int k = 1; k <= 24; ++k) see(stock[k]);
  for (int i = 1; i <= dragCount; ++i) see(drag[i]);
  for (int card = 1; card <= 52; ++card) {
    // 0 means a lost card, 2 or more a duplicated one.
    if (seen[card] != 1) {
      return "card " + std::to_string(card) + " in " + std::to_string(seen[card]) + " places";
    }
  }
  return "";
}

}  // namespace

// A check runs only while no fault has been found, so the text names the earliest one.
std::string BoardFault() {
  std::string fault = HandFault();
  for (int col = 1; col <= 7 && fault.empty(); ++col) fault = ColumnFault(col);
  for (int f = 8; f <= 11 && fault.empty(); ++f) fault = FoundationFault(f);
  if (fault.empty()) fault = StockFault();
  if (fault.empty()) fault = PlacesFault();
  return fault;
}
