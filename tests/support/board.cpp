/*
 * Sets up the game's global records by hand for tests, and reads them and the screen back.
 * EmptyBoard comes first, since it resets those globals and starts the poll count; the setters
 * then overwrite one pile or the stock each, and Where and PixelsOffRedraw look at the result.
 */
#include "support/board.h"

#include <cstring>
#include <string>

#include "display/panel.h"
#include "display/piles.h"
#include "game/records.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"
#include "play/drag.h"
#include "support/reset.h"

namespace {

int polls = 0;

void CountPoll() { ++polls; }

}  // namespace

void EmptyBoard(int idlePolls) {
  ResetGame();
  for (int c = 1; c <= 52; ++c) {
    auto suit = static_cast<int16_t>((c - 1) / 13 + 1);
    // Card 27 gets suit 26 / 13 + 1 = 3, rank 27 - 26 = 1 and colour 1.
    deck[c] = CardInfo{static_cast<int16_t>(c), suit, static_cast<int16_t>(c - (suit - 1) * 13),
                       static_cast<int16_t>(suit <= 2 ? 4 : 1)};
  }
  AllocateDragImages();
  std::string error;
  ScriptLoad(ScriptText("mouse 320 175 0 " + std::to_string(idlePolls) + "\n"), false, error);
  polls = 0;
  scriptPollHook = CountPoll;
}

void SetColumn(int col, std::initializer_list<CardRef> faceDown,
               std::initializer_list<CardRef> faceUpCards) {
  Pile& pile = piles[col];
  pile = Pile{};
  for (CardRef card : faceDown) pile.slot[++pile.count] = PileSlot{card, ::faceDown};
  // Set between the loops, while count covers only the face-down cards: two of them make firstUp
  // 3. Without face-up cards it is 0.
  pile.firstUp = static_cast<int16_t>(faceUpCards.size() > 0 ? pile.count + 1 : 0);
  for (CardRef card : faceUpCards) pile.slot[++pile.count] = PileSlot{card, faceUp};
}

// A foundation's height goes into firstUp, which is also where Where reads it for piles 8 to 11.
// Pile 9 starts at card 14.
void SetFoundation(int f, int cards) {
  Pile& pile = piles[f];
  pile = Pile{};
  for (int rank = 1; rank <= cards; ++rank) {
    pile.slot[rank].card = static_cast<CardRef>((f - 8) * 13 + rank);
  }
  pile.firstUp = static_cast<int16_t>(cards);
}

void SetStock(std::initializer_list<CardRef> entries, int cursor) {
  std::memset(stock, 0, sizeof stock);
  int k = 0;
  for (CardRef card : entries) {
    stock[++k] = card;
    // Holes take a position but are not counted: {5, 0, 9} puts 9 at position 3 and leaves
    // stock[0] at 2.
    if (card != 0) ++stock[0];
  }
  stockPos = static_cast<int16_t>(cursor);
}

int Where(CardRef card) {
  for (int p = 1; p <= 7; ++p) {
    for (int j = 1; j <= piles[p].count; ++j) {
      if (piles[p].slot[j].card == card) return p;
    }
  }
  for (int f = 8; f <= 11; ++f) {
    for (int j = 1; j <= piles[f].firstUp; ++j) {
      if (piles[f].slot[j].card == card) return f;
    }
  }
  for (int k = 1; k <= 24; ++k) {
    if (stock[k] == card) return 12;
  }
  for (int i = 1; i <= dragCount; ++i) {
    if (drag[i] == card) return 0;
  }
  return -1;
}

int PollsTaken() { return polls; }

void DrawBoard() {
  DrawPanel();
  for (int n = 1; n <= 12; ++n) DrawPile(n);
}

int PixelsOffRedraw() {
  static uint8_t played[screenHeight][screenWidth];
  std::memcpy(played, screen, sizeof screen);
  // Without this, stray pixels where DrawBoard draws nothing would be in both pictures and go
  // uncounted.
  std::memset(screen, 0, sizeof screen);
  DrawBoard();
  int off = 0;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) off += screen[y][x] != played[y][x];
  }
  std::memcpy(screen, played, sizeof screen);
  return off;
}
