/*
 * Lays out small boards, lifts cards with StartDrag, moves them with MoveDragImage and releases
 * them with Drop, then checks the records, the beeps and the screen. These procedures share global
 * state: piles and stock hold the board, drag, dragCount and dragFrom the hand, and backImage the
 * pixels under the picture. Lifting takes the cards out of their place at once, so until a drop is
 * accepted they are in the hand alone. A board must be set up before StartDrag, and drawn too
 * where pixels are compared.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/records.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"
#include "play/drag.h"
#include "support/board.h"

namespace {

// Column 2: two backs under the eight of spades and the seven of hearts. Column 4: the nine of
// diamonds alone. Column 6: empty. The waste shows the six of clubs over the king of hearts.
void Board() {
  // Clearing first removes what the previous case left. Stock position 2 puts the second of the
  // three cards on show, with the ten of diamonds still to be turned.
  EmptyBoard();
  SetColumn(2, {D(2), C(12)}, {S(8), H(7)});
  SetColumn(4, {}, {D(9)});
  SetColumn(5, {S(3)}, {D(8)});
  SetStock({H(13), C(6), D(10)}, 2);
  DrawBoard();
}

TEST(DragStart, AnyHeightInTheBandTakesTheWholeRun) {
  for (int x : {55, 80, 109}) {
    // The height does not choose a card: even y 0, on the first back, lifts both open cards.
    for (int y : {0, 5, 30, 200, 336}) {
      Board();
      StartDrag(x, y);
      ASSERT_EQ(dragCount, 2) << x << "," << y;
      EXPECT_EQ(drag[1], S(8));
      EXPECT_EQ(drag[2], H(7));
      EXPECT_EQ(dragFrom, 2);
      // The hand remembers the column as it was, with slot 3 of 4 the first open one, while the
      // pile itself is already cut to its two backs.
      EXPECT_EQ(dragFromFirstUp, 3);
      EXPECT_EQ(dragFromCount, 4);
      EXPECT_EQ(piles[2].count, 2);
      EXPECT_EQ(piles[2].firstUp, 2);
      EXPECT_EQ(piles[2].slot[2].face, faceDown) << "turned only when the run goes down";
    }
  }
}

TEST(DragStart, AllFaceUpLeavesTheColumnEmpty) {
  Board();
  StartDrag(170, 10);
  EXPECT_EQ(dragCount, 1);
  EXPECT_EQ(piles[4].count, 0);
  EXPECT_EQ(piles[4].firstUp, 0);
}

TEST(DragStart, LiftingErasesExactlyTheRun) {
  Board();
  // static keeps a whole screen of bytes off the stack.
  static uint8_t before[screenHeight][screenWidth];
  std::memcpy(before, screen, sizeof screen);
  StartDrag(60, 10);
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      // Cards in a column are 12 pixels apart, so the run starts at 24 and its second card at 36.
      // A card covers 47 by 51 pixels, giving x 55..101 and a last row of 36 + 50 = 86.
      bool inRun = x >= 55 && x <= 101 && y >= 24 && y <= 36 + 50;
      ASSERT_EQ(screen[y][x], inRun ? 0 : before[y][x]) << x << "," << y;
    }
  }
}

struct PressCase {
  int x, y;
  CardRef taken;  // 0 for nothing
};

// Several presses sit on either side of an edge: x 501 takes the waste card and 500 does not, y 99
// does and 100 does not. x 164 is the last of the empty column 3, and 219 the last of column 4.
const PressCase pressCases[] = {
    {501, 20, C(6)},  {600, 99, C(6)}, {500, 50, 0}, {520, 100, 0},
    {330, 50, 0},     {385, 50, 0},    {164, 0, 0},   {219, 0, D(9)},
};

TEST(DragStart, WasteAndEmptyPlaces) {
  for (const PressCase& c : pressCases) {
    Board();
    StartDrag(c.x, c.y);
    // drag[1] has a meaning only while something is held.
    EXPECT_EQ(dragCount > 0 ? drag[1] : 0, c.taken) << c.x << "," << c.y;
  }
}

TEST(DragStart, FromTheWasteTheCardBeneathIsNotYetShown) {
  Board();
  StartDrag(520, 40);
  EXPECT_EQ(dragFrom, 0);
  EXPECT_EQ(dragStockPos, 2);
  // Position 1 makes the king of hearts the waste's next card. Slot 2 is left as a zero gap and
  // not closed up, so the lifted card can go back where it was.
  EXPECT_EQ(stockPos, 1);
  EXPECT_EQ(stock[0], 2);
  EXPECT_EQ(stock[2], 0);
  EXPECT_EQ(screen[45][520], 0) << "the waste spot stays blank while the card is in hand";
}

TEST(DragStart, NothingOnAnEmptyWasteWithCardsInStock) {
  Board();
  // Position 0 means that no card has been turned, though two are in the stock.
  SetStock({H(1), C(6)}, 0);
  StartDrag(520, 40);
  EXPECT_EQ(dragCount, 0);
}

struct FoundationPressCase {
  int x, y;
  bool fetches;
};

// The next heart is on column 7; the foundation row spans x 385..639 at y 180..230.
const FoundationPressCase foundationPresses[] = {
    {395, 180, true}, {449, 230, true},  {394, 200, false}, {450, 200, false},
    {420, 179, false}, {420, 231, false}, {639, 200, false},
};

TEST(DragStart, APressOnAFoundationFetchesItsNextCard) {
  for (const FoundationPressCase& c : foundationPresses) {
    EmptyBoard();
    SetColumn(7, {}, {H(1)});
    // The ace of spades could go home too. It must stay in each case, which shows that a press on
    // the hearts fetches for the hearts alone and that x 639 fetches nothing.
    SetColumn(6, {}, {S(1)});
    StartDrag(c.x, c.y);
    EXPECT_EQ(piles[8].firstUp, c.fetches ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(piles[11].firstUp, 0) << c.x << "," << c.y;
    EXPECT_EQ(dragCount, 0);
  }
}

// The hand from column `from`, with the rest of the board as Board() lays it.
void Holding(int from) {
  Board();
  // Column 2 gives x 80 and column 4 gives x 190, both inside their columns of 55 pixels.
  StartDrag(55 * from - 30, 10);
}

struct DropCase {
  const char* name;
  void (*setUp)();
  int x, y;
  bool accepted;
  bool beeps;
};

// A refusal over a column beeps; one from x 385 rightwards is silent. The first two cases show
// that a return to the own column is accepted ahead of the building rules: otherwise the nine, not
// being a king, could not go back to the column it emptied.
const DropCase dropCases[] = {
    {"back onto its own column", [] { Holding(2); }, 60, 300, true, false},
    {"a non-king back onto the column it emptied", [] { Holding(4); }, 170, 300, true, false},
    {"the eight of diamonds onto the nine of diamonds", [] { Holding(5); }, 170, 50, false, true},
    {"the eight of spades run onto the nine of diamonds", [] { Holding(2); }, 170, 50, true, false},
    {"a non-king onto an empty column", [] { Holding(4); }, 300, 20, false, true},
    {"a king onto an empty column",
     [] {
       // The stock is replaced after Board so that the king is the waste's top card. No redraw is
       // needed, since the screen is not checked.
       Board();
       SetStock({C(6), H(13)}, 2);
       StartDrag(520, 40);
     },
     300, 20, true, false},
    {"a king onto a card",
     [] {
       Board();
       SetStock({C(6), H(13)}, 2);
       StartDrag(520, 40);
     },
     170, 20, false, true},
    {"the six of clubs onto the eight of diamonds", [] { Board(); StartDrag(520, 40); }, 230, 20,
     false, true},
    {"the six of clubs onto the seven of hearts", [] { Board(); StartDrag(520, 40); }, 60, 20, true,
     false},
    {"a run of two at x 385 stays silently", [] { Holding(2); }, 385, 20, false, false},
    {"a card not next for its foundation stays silently", [] { Holding(4); }, 450, 200, false,
     false},
};

TEST(DragDrop, AcceptanceInItsOrder) {
  for (const DropCase& c : dropCases) {
    c.setUp();
    int16_t held = dragCount;
    int16_t from = dragFrom;
    Drop(c.x, c.y);
    EXPECT_EQ(dragCount, c.accepted ? 0 : held) << c.name;
    EXPECT_EQ(scriptBeeps, c.beeps ? 1 : 0) << c.name;
    // dragFrom still names the source after the cards have gone down.
    EXPECT_EQ(dragFrom, from) << c.name;
  }
}

TEST(DragDrop, SixOfHeartsTakesTheOtherColourOneHigher) {
  struct Case {
    CardRef top;
    bool accepted;
  };
  for (Case c : {Case{C(7), true}, Case{S(7), true}, Case{D(7), false}, Case{C(8), false},
                 Case{C(5), false}, Case{C(6), false}}) {
    EmptyBoard();
    SetColumn(1, {}, {H(6)});
    SetColumn(3, {}, {c.top});
    StartDrag(10, 10);
    Drop(120, 10);
    // Where gives 0 for a card in the hand.
    EXPECT_EQ(Where(H(6)), c.accepted ? 3 : 0) << "onto card " << c.top;
  }
}

TEST(DragDrop, ARefusalKeepsHandSourceAndPicture) {
  Holding(2);
  MoveDragImage(300, 100);
  Drop(300, 100);
  EXPECT_EQ(dragCount, 2);
  EXPECT_EQ(piles[2].count, 2);
  EXPECT_TRUE(dragShown);
  EXPECT_EQ(dragX, 300);
  Drop(300, 100);
  EXPECT_EQ(scriptBeeps, 2) << "every pass over a refusing column beeps again";
}

TEST(DragDrop, NoBeepWithTheBeepOff) {
  Holding(4);
  beepOn = false;
  Drop(300, 20);
  EXPECT_EQ(scriptBeeps, 0);
  EXPECT_EQ(dragCount, 1);
}

TEST(DragDrop, BackOnItsOwnColumnRestoresColumnAndScreen) {
  Board();
  static uint8_t before[screenHeight][screenWidth];
  std::memcpy(before, screen, sizeof screen);
  Pile column = piles[2];
  StartDrag(80, 100);
  MoveDragImage(200, 150);
  // The picture is last shown at 480,300 while the drop comes at 100,0, so Drop has to erase it
  // where it was shown and not where the pointer is.
  MoveDragImage(480, 300);
  Drop(100, 0);
  // The whole pile is compared, so the faces of the two backs must be unchanged as well.
  EXPECT_EQ(std::memcmp(&piles[2], &column, sizeof column), 0);
  EXPECT_EQ(std::memcmp(screen, before, sizeof screen), 0);
  EXPECT_FALSE(dragShown);
}

TEST(DragDrop, ARunOntoAnotherColumnTurnsUpTheNewTop) {
  Holding(2);
  MoveDragImage(150, 60);
  Drop(170, 200);
  EXPECT_EQ(piles[4].count, 3);
  EXPECT_EQ(piles[4].firstUp, 1);
  EXPECT_EQ(piles[4].slot[3].card, H(7));
  EXPECT_EQ(piles[2].count, 2);
  EXPECT_EQ(piles[2].firstUp, 2);
  EXPECT_EQ(piles[2].slot[2].face, faceUp);
  EXPECT_EQ(PixelsOffRedraw(), 0);
}

TEST(DragDrop, AKingOnAnEmptyColumnStartsItsRun) {
  Board();
  SetStock({C(6), H(13)}, 2);
  // The screen is later compared with a redraw, so the new stock has to be drawn before the drag.
  DrawBoard();
  StartDrag(520, 40);
  Drop(320, 300);
  EXPECT_EQ(piles[6].count, 1);
  EXPECT_EQ(piles[6].firstUp, 1);
  EXPECT_EQ(stockPos, 1);
  EXPECT_EQ(PixelsOffRedraw(), 0) << "the waste shows the six of clubs again";
}

TEST(DragDrop, ASingleCardGoesHomeByItsSuitWhereverItIsReleased) {
  // The points lie right of the columns, and 520,50 is on the waste. This ace came from column 3,
  // so even there it goes to pile 9, the diamonds.
  for (auto [x, y] : {std::pair{385, 0}, {460, 50}, {560, 200}, {620, 330}, {520, 50}}) {
    EmptyBoard();
    SetColumn(3, {S(2)}, {D(1)});
    SetStock({C(4)}, 1);
    DrawBoard();
    StartDrag(120, 20);
    Drop(x, y);
    EXPECT_EQ(piles[9].firstUp, 1) << x << "," << y;
    EXPECT_EQ(piles[3].slot[1].face, faceUp) << x << "," << y;
    EXPECT_EQ(PixelsOffRedraw(), 0) << x << "," << y;
  }
}

TEST(DragDrop, AWasteCardReleasedOnTheWasteGoesBackEvenWhenItFitsHome) {
  EmptyBoard();
  // The ace of spades would fit the empty pile 11, so a return to the waste has to take precedence
  // over going home.
  SetStock({C(4), S(1), D(6)}, 2);
  DrawBoard();
  static uint8_t before[screenHeight][screenWidth];
  std::memcpy(before, screen, sizeof screen);
  StartDrag(510, 30);
  MoveDragImage(300, 200);
  Drop(501, 99);
  EXPECT_EQ(dragCount, 0);
  EXPECT_EQ(stockPos, 2);
  EXPECT_EQ(stock[0], 3);
  EXPECT_EQ(stock[2], S(1));
  EXPECT_EQ(piles[11].firstUp, 0);
  EXPECT_EQ(std::memcmp(screen, before, sizeof screen), 0);
}

TEST(DragDrop, TheLastKingHomeWins) {
  EmptyBoard();
  // Pile 10, the clubs, is one card short, and the king lifted below is that card.
  for (int f = 8; f <= 11; ++f) SetFoundation(f, f == 10 ? 12 : 13);
  SetColumn(1, {}, {C(13)});
  StartDrag(10, 10);
  Drop(400, 10);
  EXPECT_TRUE(gameWon);
}

TEST(DragImage, FollowingThePointerRestoresWhatLayUnderIt) {
  Board();
  static uint8_t lifted[screenHeight][screenWidth];
  StartDrag(60, 10);
  std::memcpy(lifted, screen, sizeof screen);
  for (auto [x, y] : {std::pair{100, 40}, {110, 45}, {600, 329}, {23, 0}}) {
    MoveDragImage(x, y);
    EXPECT_EQ(screen[y + 5][x], 7) << "the seven of hearts hangs at " << x << "," << y;
  }
  MoveDragImage(300, 100);
  // The picture is centred on the pointer: 23 is half of its 47 pixels, rounded down. Putting
  // backImage there by hand must bring back the screen as it was just after lifting.
  PutImage(300 - 23, 100, backImage.data(), CopyPut);
  EXPECT_EQ(std::memcmp(screen, lifted, sizeof screen), 0);
  // One step of 12 for the first card and the full 51 of the second.
  EXPECT_EQ(dragHeight, 12 + 51);
}

TEST(DragImage, BuffersHoldTheTallestPicture) {
  AllocateDragImages();
  EXPECT_EQ(imageSize, ImageSize(0, 0, 50, 349));
  EXPECT_EQ(dragImage.size(), imageSize);
  // The longest run has 13 cards, king to ace: 12 steps of 12 pixels and one whole card make 195.
  EXPECT_GE(imageSize, ImageSize(0, 0, 46, 12 * 12 + 51));
  Holding(2);
  const uint8_t* storage = dragImage.data();
  MoveDragImage(300, 100);
  Drop(170, 50);
  EXPECT_EQ(dragImage.data(), storage) << "nothing is allocated during play";
}

}  // namespace
