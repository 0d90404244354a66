#include "play/drag.h"

#include "display/layout.h"
#include "display/piles.h"
#include "game/beep.h"
#include "game/foundation.h"
#include "game/records.h"
#include "game/rules.h"
#include "game/stock.h"
#include "pc/graphics.h"
#include "pc/mouse.h"

int16_t dragHeight;
int16_t dragX, dragY;
bool dragShown;
unsigned imageSize;
std::vector<uint8_t> dragImage;
std::vector<uint8_t> backImage;

void AllocateDragImages() {
  // Room for a picture 51 pixels wide and as high as the screen, so a drag never allocates.
  imageSize = ImageSize(0, 0, 50, 349);
  dragImage.assign(imageSize, 0);
  backImage.assign(imageSize, 0);
}

void ReleaseDragImages() {
  dragImage = std::vector<uint8_t>();
  backImage = std::vector<uint8_t>();
}

// Captures the cards' picture and erases it: the picture XORed over itself is colour 0, the table.
static void Lift(int x1, int y1, int x2, int y2) {
  MouseHide();
  GetImage(x1, y1, x2, y2, dragImage.data());
  PutImage(x1, y1, dragImage.data(), XorPut);
  MouseShow();
}

static void TakeWaste() {
  dragCount = 1;
  drag[1] = stock[stockPos];
  stock[stockPos] = 0;
  dragStockPos = stockPos;
  --stock[0];
  StockBack();
  dragFrom = 0;
  Lift(wasteCard.left, wasteCard.top, wasteCard.right, wasteCard.bottom);
  dragHeight = cardBottom + 1;
  dragShown = false;
}

// Always the whole face-up run; the column keeps its last face-down card face down for now.
static void TakeRun(int col) {
  Pile& pile = piles[col];
  dragFrom = static_cast<int16_t>(col);
  dragFromFirstUp = pile.firstUp;
  dragFromCount = pile.count;
  int x1 = ColumnX(col);
  int y1 = SlotY(pile.firstUp);
  int y2 = SlotY(pile.count) + cardBottom;
  Lift(x1, y1, x1 + cardRight, y2);
  dragHeight = static_cast<int16_t>(y2 - y1 + 1);
  dragShown = false;
  int k = 1;
  for (int j = pile.firstUp; j <= pile.count; ++j) {
    if (pile.slot[j].face != faceUp) continue;
    drag[k++] = pile.slot[j].card;
    pile.slot[j] = PileSlot{0, faceEmpty};
  }
  dragCount = static_cast<int16_t>(k - 1);
  --pile.firstUp;
  pile.count = pile.firstUp;
}

void StartDrag(int x, int y) {
  if (Inside(wasteReach, x, y) && WasteShowsCard()) TakeWaste();
  int col = PileUnder(x);
  if (col > lastColumn && dragCount == 0 && OnFoundationRow(y)) {
    // x 385..394 and 615..639 name no foundation, and FillFoundation ignores them.
    bool found = false;
    FillFoundation(FoundationUnder(x), found);
  }
  if (col > lastColumn || piles[col].firstUp <= 0) return;
  TakeRun(col);
}

void MoveDragImage(int x, int y) {
  MouseHide();
  if (dragShown) PutImage(dragX - handOffset, dragY, backImage.data(), CopyPut);
  GetImage(x - handOffset, y, x + handOffset, y + dragHeight, backImage.data());
  dragShown = true;
  dragX = static_cast<int16_t>(x);
  dragY = static_cast<int16_t>(y);
  PutImage(x - handOffset, y, dragImage.data(), CopyPut);
  MouseShow();
}

// Lays the picture at its destination, where it becomes part of the board.
static void LayPicture(int x, int y) {
  MoveDragImage(x, y);
  dragShown = false;
}

static void ReturnToWaste() {
  stock[dragStockPos] = drag[1];
  ++stock[0];
  dragCount = 0;
  stockPos = dragStockPos;
  LayPicture(wasteX + handOffset, stockY);
}

// The source shows what the pick-up uncovered.
static void UncoverSource() {
  if (dragFrom == 0) {
    DrawPile(stockPile);
    return;
  }
  Pile& source = piles[dragFrom];
  if (source.firstUp <= 0) return;
  source.slot[source.firstUp].face = faceUp;
  DrawTopCard(dragFrom);
}

// A run always goes back onto its own column.
static void DropOnColumn(int col, int rank, int colour) {
  if (col != dragFrom && !ColumnTakes(piles[col], rank, colour)) {
    Beep();
    return;
  }
  Pile& pile = piles[col];
  int n = pile.count;
  LayPicture(ColumnX(col) + handOffset, SlotY(n + 1));
  for (int i = 1; i <= dragCount; ++i) {
    pile.slot[++n] = PileSlot{drag[i], faceUp};
    drag[i] = 0;
  }
  pile.count = static_cast<int16_t>(n);
  dragCount = 0;
  if (col != dragFrom) {
    UncoverSource();
  } else {
    pile.firstUp = dragFromFirstUp;
    pile.count = dragFromCount;
  }
  if (pile.firstUp == 0) pile.firstUp = 1;
}

static void DropOnFoundation(int f) {
  Pile& foundation = piles[f];
  ++foundation.firstUp;
  foundation.slot[foundation.firstUp].card = drag[1];
  dragCount = 0;
  LayPicture(FoundationX(f) + handOffset, foundationY);
  UncoverSource();
  WinTest();
}

void Drop(int x, int y) {
  int16_t suit, rank, colour, ref;
  LookupCard(drag[1], suit, rank, colour, ref);
  if (dragFrom == 0 && Inside(wasteReach, x, y)) {
    ReturnToWaste();
    return;
  }
  int col = PileUnder(x);
  if (col <= lastColumn) {
    DropOnColumn(col, rank, colour);
  } else if (dragCount == 1 && TakingFoundation(drag[1]) != 0) {
    // The card's suit picks the foundation, wherever the pointer is.
    DropOnFoundation(TakingFoundation(drag[1]));
  }
}
