// Draws every card face, the four empty-foundation markers and a back with the game's own
// procedures and writes the sheet as a PNG, so the faces can be looked at side by side.
// Usage: card_sheet OUT.png
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "display/cards.h"
#include "game/records.h"
#include "game/rules.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"
#include "tools/deck_order.h"

namespace {

// 13 cards of 47 pixels fit the 640-pixel screen only this close together.
constexpr int pitchX = 49;
constexpr int pitchY = 66;
constexpr int left = 2;
constexpr int top = 17;

int ColumnX(int column) { return left + pitchX * column; }
int RowY(int row) { return top + pitchY * row; }

void DrawSheet() {
  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) {
      DrawCard(CardNumber(suit, rank), ColumnX(rank - 1), RowY(suit - 1), false);
    }
    DrawCard(suit, ColumnX(suit - 1), RowY(4), true);
  }
  DrawBack(ColumnX(5), RowY(4), 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  int16_t driver = 3;
  int16_t mode = 1;
  InitGraph(driver, mode, "");
  if (RegisterBGIfont(gothicFont) < 0) {
    std::fprintf(stderr, "Gothic: %s\n", GraphErrorMsg(GraphResult()).c_str());
    return 1;
  }
  OrderDeck();
  DrawSheet();
  if (int error = WriteScreenPNG(argv[1]); error != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], std::strerror(error));
    return 1;
  }
  return 0;
}
