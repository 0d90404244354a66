/*
 * Checks how columns, foundations, stock, waste and counters are drawn, by comparing rectangles of
 * the global screen byte by byte. Expected pictures come from drawing a single card or back alone
 * at its place and capturing it. A test therefore sets up the game records, captures its expected
 * pictures, clears the screen, and then calls DrawPile, DrawTopCard or ShowHidden; a picture taken
 * later would wipe the result. Bare table is colour 0, so counting other pixels shows whether
 * anything was drawn outside the expected places.
 */
#include "display/piles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/cards.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"
#include "support/reset.h"

namespace {

// Size of a card picture in pixels: a card at (500, 20) covers x 500 to 546 and y 20 to 70.
constexpr int W = 47;
constexpr int H = 51;
using Pixels = std::vector<uint8_t>;
using Ink = std::set<std::pair<int, int>>;

void FreshScreen() {
  int16_t driver = 3, mode = 1;
  InitGraph(driver, mode, "");
}

// Pixels are stored row by row, so in a capture of the whole screen (x, y) is at y * screenWidth +
// x, which later tests rely on. The rectangle must lie inside the screen, as nothing is clipped.
Pixels Capture(int x, int y, int w, int h) {
  Pixels p;
  for (int row = y; row < y + h; ++row) p.insert(p.end(), &screen[row][x], &screen[row][x + w]);
  return p;
}

Pixels Whole() { return Capture(0, 0, screenWidth, screenHeight); }

// What one drawing call alone leaves in a rectangle of a clear screen.
Pixels Alone(const std::function<void()>& draw, int x, int y, int w = W, int h = H) {
  FreshScreen();
  draw();
  return Capture(x, y, w, h);
}

// A height below H gives the top strip of the card, which is what stays visible when the next card
// overlaps it.
Pixels Face(CardRef card, int x, int y, int h = H) {
  return Alone([=] { DrawCard(card, x, y, false); }, x, y, W, h);
}

Pixels Back(int x, int y, int h = H) {
  return Alone([=] { DrawBack(x, y, 1); }, x, y, W, h);
}

// Cards in creation order, empty piles and stock, pointer shown.
void ClearGame() {
  ResetGame();
  for (int c = 1; c <= 52; ++c) {
    // Thirteen cards to a suit: c = 26 gives suit 2, rank 13, colour 4, and c = 27 gives suit 3,
    // rank 1, colour 1.
    auto suit = static_cast<int16_t>((c - 1) / 13 + 1);
    deck[c] = CardInfo{static_cast<int16_t>(c), suit, static_cast<int16_t>(c - (suit - 1) * 13),
                       static_cast<int16_t>(suit <= 2 ? 4 : 1)};
  }
  mouseDriver.shown = 0;
}

// Replaces the whole pile, so nothing of an earlier column remains. Slots count from 1 and firstUp
// stays 0 when no card is face up; two cards down and two up give count 4 and firstUp 3.
void SetColumn(int n, std::vector<std::pair<CardRef, int16_t>> cards) {
  Pile& p = piles[n];
  p = Pile{};
  p.count = static_cast<int16_t>(cards.size());
  for (size_t j = 0; j < cards.size(); ++j) {
    p.slot[j + 1] = PileSlot{cards[j].first, cards[j].second};
    if (cards[j].second == faceUp && p.firstUp == 0) p.firstUp = static_cast<int16_t>(j + 1);
  }
}

// The stock as dealt: cards 29..52, the waste cursor at pos.
void SetStock(int pos) {
  for (int k = 1; k <= 24; ++k) stock[k] = static_cast<int16_t>(28 + k);
  // Slot 0 holds the number of cards left, not a card.
  stock[0] = 24;
  stockPos = static_cast<int16_t>(pos);
}

// Leaves a hole at k instead of closing the gap, so the cursor and the other positions stay valid.
// Slot k must still hold a card, or the count in slot 0 goes wrong.
void Take(int k) {
  stock[k] = 0;
  --stock[0];
}

int CountNot(const Pixels& p, uint8_t colour) {
  int n = 0;
  for (uint8_t v : p) n += v != colour;
  return n;
}

TEST(PileColumn, LaysSlotsTwelveRowsApartLaterOverEarlier) {
  ClearGame();
  SetColumn(3, {{5, faceDown}, {6, faceDown}, {7, faceUp}, {8, faceUp}});
  // Column n starts at x = 55 * (n - 1), here 55 * 2.
  const int x = 110;
  // The first three slots show 12 rows each. The fourth card starts at row 36 and is seen whole
  // down to row 86, so the table must be bare from row 87.
  Pixels strips[] = {Back(x, 0, 12), Back(x, 12, 12), Face(7, x, 24, 12)};
  Pixels top = Face(8, x, 36);
  FreshScreen();
  DrawPile(3);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(Capture(x, 12 * j, W, 12), strips[j]) << "slot " << j + 1;
  EXPECT_EQ(Capture(x, 36, W, H), top);
  EXPECT_EQ(CountNot(Capture(x, 87, W, screenHeight - 87), 0), 0) << "below the column";
  EXPECT_EQ(CountNot(Capture(0, 0, x, screenHeight), 0), 0) << "left of the column";
  EXPECT_EQ(CountNot(Capture(x + W, 0, screenWidth - x - W, screenHeight), 0), 0) << "right of it";
}

TEST(PileColumn, RedrawLeavesNoTraceOfALongerColumn) {
  ClearGame();
  std::vector<std::pair<CardRef, int16_t>> tall;
  for (CardRef c = 1; c <= 6; ++c) tall.push_back({c, faceDown});
  // Six backs and thirteen faces make 19 slots. The last starts at row 18 * 12 = 216 and ends at
  // row 266, far below the two-card column drawn next, which ends at row 62.
  for (CardRef c = 13; c >= 1; --c) tall.push_back({static_cast<CardRef>(c + 26), faceUp});
  const int x = 330;
  Pixels top = Face(9, x, 12);
  FreshScreen();
  SetFillStyle(SolidFill, 14);
  Bar(x - 8, 0, x - 1, 336);  // the gap to the next column must stay as it is
  SetColumn(7, tall);
  DrawPile(7);
  SetColumn(7, {{1, faceDown}, {9, faceUp}});
  DrawPile(7);
  EXPECT_EQ(Capture(x, 12, W, H), top);
  EXPECT_EQ(CountNot(Capture(x, 63, W, screenHeight - 63), 0), 0);
  EXPECT_EQ(CountNot(Capture(x - 8, 0, 8, 337), 14), 0);
  SetColumn(7, {});
  DrawPile(7);
  EXPECT_EQ(CountNot(Capture(x, 0, W, screenHeight), 0), 0) << "an empty column is bare table";
}

TEST(PileFoundation, MarkerWhileEmptyThenOnlyTheTopCard) {
  ClearGame();
  // With true as the last argument the first one is a suit number, n - 7, so pile 9 passes 2.
  Pixels marker = Alone([] { DrawCard(2, 450, 180, true); }, 450, 180);
  Pixels three = Face(16, 450, 180);
  FreshScreen();
  DrawPile(9);
  EXPECT_EQ(Capture(450, 180, W, H), marker);
  // On a foundation firstUp tells how many cards it holds and so which slot is on top: slot 3
  // holds card 13 + 3 = 16, the picture captured above.
  piles[9].firstUp = 3;
  for (int k = 1; k <= 3; ++k) piles[9].slot[k].card = static_cast<CardRef>(13 + k);
  DrawPile(9);
  EXPECT_EQ(Capture(450, 180, W, H), three);
  EXPECT_EQ(CountNot(Whole(), 0), CountNot(three, 0)) << "drawn anywhere but its place";
}

TEST(PileFoundation, EachSuitAtItsPlace) {
  for (int n = 8; n <= 11; ++n) {
    ClearGame();
    // Foundations sit 10 pixels right of the column grid: pile 8 at x 395, pile 11 at x 560.
    int x = 55 * (n - 1) + 10;
    Pixels marker = Alone([=] { DrawCard(n - 7, x, 180, true); }, x, 180);
    FreshScreen();
    DrawPile(n);
    EXPECT_EQ(Capture(x, 180, W, H), marker) << "pile " << n;
  }
}

struct StockCase {
  const char* what;
  std::function<void()> setUp;
  bool back;      // the stock shows a back rather than bare table
  CardRef waste;  // 0: the waste is bare table
};

TEST(PileStock, StockAndWasteByWhatIsLeft) {
  // The waste shows the card at the cursor, 28 + pos, so position 7 gives 35. The stock shows a
  // back as long as some slot after the cursor still holds a card; with the cursor at 5 and slots
  // 6 to 24 emptied it is bare although five cards are left.
  const StockCase cases[] = {
      {"as dealt, every third card", [] { SetStock(3); }, true, 31},
      {"as dealt, one card", [] { SetStock(1); }, true, 29},
      {"turned over, nothing shown", [] { SetStock(0); }, true, 0},
      {"all turned", [] { SetStock(24); }, false, 52},
      {"rest taken",
       [] {
         SetStock(5);
         for (int k = 6; k <= 24; ++k) Take(k);
       },
       false, 33},
      {"holes ahead of the cursor",
       [] {
         SetStock(7);
         Take(8);
         Take(20);
       },
       true, 35},
  };
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGame();
    c.setUp();
    Pixels stockPicture = c.back ? Back(445, 20) : Pixels(W * H, 0);
    Pixels wastePicture = c.waste ? Face(c.waste, 500, 20) : Pixels(W * H, 0);
    FreshScreen();
    DrawPile(12);
    EXPECT_EQ(Capture(445, 20, W, H), stockPicture);
    EXPECT_EQ(Capture(500, 20, W, H), wastePicture);
    // Together with the two comparisons above, equal totals mean that nothing was drawn elsewhere.
    EXPECT_EQ(CountNot(Whole(), 0), CountNot(stockPicture, 0) + CountNot(wastePicture, 0));
  }
}

// Pixels of light grey text, as the library writes it at (x, y) from the top-left corner.
Ink TextInk(const std::vector<std::pair<int, std::string>>& lines) {
  FreshScreen();
  SetColor(7);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  for (const auto& [y, text] : lines) OutTextXY(464, y, text);
  Ink ink;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      if (screen[y][x] == 7) ink.insert({x, y});
  return ink;
}

// Collects colour 7 alone, so the back behind the counters does not matter as long as it has no
// pixel of that colour; the "hidden" case would fail if it had.
Ink GreyIn(int x0, int y0) {
  Ink ink;
  for (int y = y0; y < y0 + H; ++y)
    for (int x = x0; x < x0 + W; ++x)
      if (screen[y][x] == 7) ink.insert({x, y});
  return ink;
}

struct CounterCase {
  const char* what;
  std::function<void()> setUp;
  std::vector<std::pair<int, std::string>> lines;
};

TEST(PileStock, CountersRightAlignedAndCutToThreeDigits) {
  // Row 22 shows the cards left in the stock, row 32 those left up to the cursor, and row 52 the
  // passes. With the cursor at 9 and slots 2, 5, 10 and 24 taken, that is 24 - 4 = 20 and 9 - 2 =
  // 7. The pass count appears once it is above zero, even with showCounts off.
  const CounterCase cases[] = {
      {"hidden", [] { SetStock(3); }, {}},
      {"shown after the deal",
       [] {
         SetStock(3);
         showCounts = true;
       },
       {{22, "24"}, {32, " 3"}}},
      {"one pass",
       [] {
         SetStock(1);
         passCount = 1;
       },
       {{52, " 1"}}},
      {"a hundred passes",
       [] {
         SetStock(1);
         passCount = 100;
       },
       {{52, "100"}}},
      {"passes past a thousand",
       [] {
         SetStock(1);
         passCount = 1234;
       },
       {{52, "123"}}},
      {"holes on both sides",
       [] {
         SetStock(9);
         Take(2);
         Take(5);
         Take(10);
         Take(24);
         showCounts = true;
         passCount = 12;
       },
       {{52, "12"}, {22, "20"}, {32, " 7"}}},
      {"everything turned",
       [] {
         SetStock(24);
         for (int k = 1; k <= 23; ++k) Take(k);
         showCounts = true;
         passCount = 7;
       },
       {{52, " 7"}, {22, " 1"}, {32, " 1"}}},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGame();
    c.setUp();
    Ink expected = TextInk(c.lines);
    FreshScreen();
    DrawPile(12);
    EXPECT_EQ(GreyIn(445, 20), expected);
  }
}

TEST(PileStock, LastCardGoneFloodsOnlyTheWaste) {
  ClearGame();
  SetStock(24);
  for (int k = 1; k <= 23; ++k) Take(k);
  showCounts = true;
  passCount = 3;
  FreshScreen();
  DrawPile(12);
  Pixels before = Whole();
  // Without a waste card on the screen to begin with, finding the place blank later would prove
  // nothing.
  ASSERT_GT(CountNot(Capture(500, 20, W, H), 0), 0);
  Take(24);
  // The cursor now points at a hole and slot 0 is 0, so there is no card left to show.
  stockPos = 23;
  DrawPile(12);
  EXPECT_EQ(CountNot(Capture(500, 20, W, H), 0), 0) << "the waste card is gone";
  Pixels after = Whole();
  // The expected screen is the earlier one with just the waste card's rectangle blanked, so the
  // counters must still read as they did with one card left.
  for (int y = 20; y <= 70; ++y)
    for (int x = 500; x <= 546; ++x) before[y * screenWidth + x] = 0;
  EXPECT_TRUE(after == before) << "the stock and its counters are left as they were";
  // The waste is already blank here, the case in which a fill has no card outline to hold it in.
  DrawPile(12);
  EXPECT_TRUE(Whole() == after) << "an empty waste floods nothing";
}

TEST(PileTopCard, RedrawsTheNewTopCardAsAFace) {
  ClearGame();
  SetColumn(4, {{20, faceDown}, {21, faceDown}, {22, faceUp}});
  const int x = 165;
  // Card 21 is in slot 2, so its face belongs at row 12 and ends at row 62.
  Pixels turned = Face(21, x, 12);
  FreshScreen();
  DrawPile(4);
  // Kept to show that redrawing the top card does not touch the visible strip of the card beneath
  // it.
  Pixels firstStrip = Capture(x, 0, W, 12);
  // The foundation move blanks the card it took, then asks for the new top card.
  DrawEmpty(x, 24);
  SetColumn(4, {{20, faceDown}, {21, faceDown}});
  DrawTopCard(4);
  EXPECT_EQ(Capture(x, 12, W, H), turned) << "drawn as a face whatever the slot says";
  EXPECT_EQ(Capture(x, 0, W, 12), firstStrip);
  EXPECT_EQ(CountNot(Capture(x, 63, W, screenHeight - 63), 0), 0);
  SetColumn(4, {});
  Pixels now = Whole();
  DrawTopCard(4);
  EXPECT_TRUE(Whole() == now) << "an empty column draws nothing";
}

TEST(PileShow, HiddenFacesTenRightTwoDownStateUnchanged) {
  ClearGame();
  SetColumn(1, {{1, faceUp}});
  SetColumn(7, {{40, faceDown}, {41, faceDown}, {42, faceDown}, {43, faceUp}, {44, faceUp}});
  // Column 7 starts at x 330 with hidden cards at rows 0, 12 and 24. Shifted by (10, 2) they land
  // at x 340 and rows 2, 14 and 26, the last one uncovered.
  Pixels deepest = Face(40, 340, 2, 12);
  Pixels middle = Face(41, 340, 14, 12);
  Pixels last = Face(42, 340, 26);
  FreshScreen();
  DrawPile(1);
  DrawPile(7);
  Pixels before = Whole();
  Pile column = piles[7];
  ShowHidden();
  EXPECT_EQ(Capture(340, 2, W, 12), deepest);
  EXPECT_EQ(Capture(340, 14, W, 12), middle);
  EXPECT_EQ(Capture(340, 26, W, H), last);
  Pixels after = Whole();
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      // The union of the three shifted faces: 340 + 46 = 386 across, and 26 + 50 = 76 down.
      // Outside it the screen must be as before, column 1 included, since it hides nothing.
      bool shifted = x >= 340 && x <= 386 && y >= 2 && y <= 76;
      if (!shifted && after[y * screenWidth + x] != before[y * screenWidth + x]) {
        ADD_FAILURE() << "changed at (" << x << ", " << y << ")";
        // Stops at the first stray pixel to avoid thousands of failures; the checks below are then
        // skipped.
        return;
      }
    }
  EXPECT_EQ(std::memcmp(&column, &piles[7], sizeof column), 0) << "the cards stay face down";
  // Afterwards the pointer is confined to the button row from the left edge of INFO to the right
  // edge of EXIT.
  EXPECT_EQ(
      (std::vector<int>{mouseDriver.xMin, mouseDriver.yMin, mouseDriver.xMax, mouseDriver.yMax}),
      (std::vector<int>{420, 337, 639, 349}));
}

struct PointerCase {
  const char* what;
  std::function<void()> call;
};

TEST(PilePointer, EveryCallHidesOnceAndShowsOnce) {
  const PointerCase cases[] = {
      {"column", [] { DrawPile(2); }},
      {"empty column", [] { DrawPile(5); }},
      {"foundation", [] { DrawPile(8); }},
      {"stock", [] { DrawPile(12); }},
      {"pile 13", [] { DrawPile(13); }},
      {"pile 0", [] { DrawPile(0); }},
      {"pile -1", [] { DrawPile(-1); }},
      {"top card", [] { DrawTopCard(2); }},
      {"empty top card", [] { DrawTopCard(5); }},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGame();
    SetColumn(2, {{1, faceDown}, {2, faceUp}});
    SetStock(3);
    FreshScreen();
    // The version rises by one for a hide and by one for a show, so a rise of 2 with the counter
    // back at its start means one of each. This holds for numbers that draw nothing, too.
    uint32_t version = mouseDriver.version;
    c.call();
    EXPECT_EQ(mouseDriver.shown, 0);
    EXPECT_EQ(mouseDriver.version, version + 2) << "one hide and one show";
    mouseDriver.shown = -1;
    c.call();
    EXPECT_EQ(mouseDriver.shown, -1) << "a caller that hid the pointer keeps it hidden";
  }
}

TEST(PilePointer, ShowHiddenKeepsTheCounterBalanced) {
  for (int start : {0, -1}) {
    ClearGame();
    mouseDriver.shown = start;
    ShowHidden();
    EXPECT_EQ(mouseDriver.shown, start);
  }
}

TEST(PilePointer, NumbersOutsideThePilesDrawNothing) {
  ClearGame();
  SetColumn(1, {{3, faceUp}});
  SetStock(3);
  FreshScreen();
  // The full board is drawn first, so that a stray number which erased something would be noticed
  // as well as one which added something.
  for (int n = 1; n <= 12; ++n) DrawPile(n);
  Pixels board = Whole();
  for (int n : {13, 0, -1, 14, 100}) DrawPile(n);
  EXPECT_TRUE(Whole() == board);
}

}  // namespace
