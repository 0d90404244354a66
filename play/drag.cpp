#include "play/drag.h"

#include "display/piles.h"
#include "game/beep.h"
#include "game/foundation.h"
#include "game/records.h"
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
  Lift(500, 20, 546, 70);
  dragHeight = 51;
  dragShown = false;
}

// Always the whole face-up run; the column keeps its last face-down card face down for now.
static void TakeRun(int col) {
  Pile& pile = piles[col];
  dragFrom = static_cast<int16_t>(col);
  dragFromFirstUp = pile.firstUp;
  dragFromCount = pile.count;
  int x1 = 55 * (col - 1);
  int y1 = 12 * (pile.firstUp - 1);
  int y2 = 12 * (pile.count - 1) + 50;
  Lift(x1, y1, x1 + 46, y2);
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
  if (x > 500 && y < 100 && stockPos > 0 && stock[stockPos] > 0) TakeWaste();
  int col = x / 55 + 1;
  if (col > 7 && dragCount == 0 && y >= 180 && y <= 230) {
    // x 385..394 and 615..639 name no foundation, and FillFoundation ignores them.
    bool found = false;
    FillFoundation((x - 10) / 55 + 1, found);
  }
  if (col >= 8 || piles[col].firstUp <= 0) return;
  TakeRun(col);
}

void MoveDragImage(int x, int y) {
  MouseHide();
  if (dragShown) PutImage(dragX - 23, dragY, backImage.data(), CopyPut);
  GetImage(x - 23, y, x + 23, y + dragHeight, backImage.data());
  dragShown = true;
  dragX = static_cast<int16_t>(x);
  dragY = static_cast<int16_t>(y);
  PutImage(x - 23, y, dragImage.data(), CopyPut);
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
  LayPicture(523, 20);
}

// The source shows what the pick-up uncovered.
static void UncoverSource() {
  if (dragFrom == 0) {
    DrawPile(12);
    return;
  }
  Pile& source = piles[dragFrom];
  if (source.firstUp <= 0) return;
  source.slot[source.firstUp].face = faceUp;
  DrawTopCard(dragFrom);
}

static bool ColumnTakes(int col, int rank, int colour) {
  const Pile& pile = piles[col];
  if (col == dragFrom) return true;
  if (rank == 13 && pile.count == 0) return true;
  int16_t suit, topRank, topColour, ref;
  LookupCard(pile.count > 0 ? pile.slot[pile.count].card : 0, suit, topRank, topColour, ref);
  return topRank == rank + 1 && topColour != colour;
}

static void DropOnColumn(int col, int rank, int colour) {
  if (!ColumnTakes(col, rank, colour)) {
    Beep();
    return;
  }
  Pile& pile = piles[col];
  int n = pile.count;
  LayPicture(55 * (col - 1) + 23, 12 * n);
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
  LayPicture(55 * (f - 1) + 33, 180);
  UncoverSource();
  WinTest();
}

void Drop(int x, int y) {
  int16_t suit, rank, colour, ref;
  LookupCard(drag[1], suit, rank, colour, ref);
  if (dragFrom == 0 && x > 500 && y < 100) {
    ReturnToWaste();
    return;
  }
  int col = x / 55 + 1;
  if (col <= 7) {
    DropOnColumn(col, rank, colour);
  } else if (dragCount == 1 && piles[7 + suit].firstUp + 1 == rank) {
    // The card's suit picks the foundation, wherever the pointer is.
    DropOnFoundation(7 + suit);
  }
}
