/*
 * Writes script lines for the runner, reads the dealt board from the game's global records, and
 * runs scripts with the board checked at each poll. RunChecked takes a first snapshot and installs
 * CheckAtPoll as the poll hook; the hook compares the board with the previous poll through last
 * and wasHolding. A fault goes into runFault and halts the run with 97. All of this state is
 * global, so checked runs must follow one another.
 */
#include "play/session.h"

#include <cstring>

#include "game/deal.h"
#include "game/records.h"
#include "hosts/script/script.h"
#include "pc/system.h"
#include "support/board.h"
#include "support/reset.h"
#include "support/run.h"

std::string runFault;
int mostHeld;

std::string Seed(uint32_t seed) { return "seed " + std::to_string(seed) + "\n"; }

std::string Mouse(int x, int y, int buttons, int polls) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
         " " + std::to_string(polls) + "\n";
}

std::string Left(int x, int y) { return Mouse(x, y, 1) + Mouse(x, y, 0); }
std::string Right(int x, int y) { return Mouse(x, y, 2) + Mouse(x, y, 0); }

std::string DragTo(int fromX, int fromY, int toX, int toY) {
  return Mouse(fromX, fromY, 1) + Mouse((fromX + toX) / 2, (fromY + toY) / 2, 1) +
         Mouse(toX, toY, 1) + Mouse(toX, toY, 0);
}

void LookAtDeal(uint32_t seed) {
  ResetGame();
  randSeed = seed;
  Shuffle();
  Deal();
}

uint32_t FindSeed(bool (*test)()) {
  // The records are left holding the deal that passed, so a caller can read cards from it at once.
  for (uint32_t seed = 1; seed <= 5000; ++seed) {
    LookAtDeal(seed);
    if (test()) return seed;
  }
  return 0;
}

// Slots count from 1, so slot[count] is the top card.
CardRef TopCard(int col) { return piles[col].count > 0 ? piles[col].slot[piles[col].count].card : 0; }
CardRef WasteCard() { return stockPos > 0 ? stock[stockPos] : 0; }

bool Builds(CardRef card, CardRef onto) {
  return card != 0 && onto != 0 && deck[card].rank + 1 == deck[onto].rank &&
         deck[card].colour != deck[onto].colour;
}

int ColumnX(int col) { return 55 * (col - 1) + 20; }
// Cards lie 12 apart: seven cards give 12 * 6 + 20 = 92, and an empty column gives 20, as one card
// does.
int TopY(int col) { return 12 * (piles[col].count > 0 ? piles[col].count - 1 : 0) + 20; }

namespace {

// What must stay put while cards are in hand.
struct Board {
  Pile piles[12];
  int16_t stock[53];
  int16_t stockPos, passCount;
  int16_t drag[14];
};

Board last;
bool wasHolding = false;

void Snap(Board& board) {
  std::memcpy(board.piles, piles, sizeof piles);
  std::memcpy(board.stock, stock, sizeof stock);
  board.stockPos = stockPos;
  board.passCount = passCount;
  std::memcpy(board.drag, drag, sizeof drag);
}

// A pass that leaves cards in hand makes the pick-up and nothing else: the places that the
// cards did not come from are as they were at the poll before.
bool OnlyThePickUp(const Board& now) {
  for (int p = 1; p <= 11; ++p) {
    if (p != dragFrom && std::memcmp(&now.piles[p], &last.piles[p], sizeof(Pile)) != 0) return false;
  }
  bool stockSame = std::memcmp(now.stock, last.stock, sizeof now.stock) == 0 &&
                   now.stockPos == last.stockPos;
  // A dragFrom of 0 matches no pile in the loop, so all 11 piles must be unchanged and the stock
  // alone may differ.
  return now.passCount == last.passCount && (dragFrom == 0 || stockSame);
}

std::string HandFault(const Board& now) {
  if (dragCount == 0) return "";
  if (wasHolding && std::memcmp(&now, &last, sizeof now) != 0) {
    return "the board changed while cards were in hand";
  }
  if (!wasHolding && !OnlyThePickUp(now)) return "a move was made along with a pick-up";
  return "";
}

void CheckAtPoll() {
  Board now;
  Snap(now);
  std::string fault = BoardFault();
  if (fault.empty()) fault = HandFault(now);
  // The snapshot moves on before the early return, so the next poll is compared with this one.
  last = now;
  wasHolding = dragCount > 0;
  if (dragCount > mostHeld) mostHeld = dragCount;
  if (fault.empty()) return;
  runFault = fault;
  Halt(97);
}

}  // namespace

int RunChecked(const std::string& script) {
  runFault.clear();
  wasHolding = false;
  mostHeld = 0;
  // Gives the first poll something to compare with, should it already find cards in hand.
  Snap(last);
  scriptPollHook = CheckAtPoll;
  int code = RunGame(script);
  scriptPollHook = nullptr;
  return code;
}
