/*
 * Runs whole games from mouse scripts and checks the finished screen against the game's records
 * and fixed screen positions. The picture tests copy the screen with Taken right after RunGame,
 * because ExpectFace redraws the live screen to get its reference card. The expected cards are
 * read from piles and stock after the run, so they follow the deal. The last test checks only
 * where the pointer ends up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/cards.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "support/run.h"

namespace {

constexpr int W = 47;
constexpr int H = 51;
constexpr char deal[] = "seed 4242\nmouse 300 200 0\n";
// Presses and lets go at (390, 344), inside the button that spans 371 to 411 across and 337 to 349
// down.
constexpr char show[] = "mouse 390 344 1\nmouse 390 344 0\n";

struct Picture {
  uint8_t pixels[screenHeight][screenWidth];
  int at(int x, int y) const { return pixels[y][x]; }
};

Picture Taken() {
  Picture p;
  std::memcpy(p.pixels, screen, sizeof p.pixels);
  return p;
}

// The face that DrawCard alone gives at (x, y), compared with the run's picture there.
void ExpectFace(const Picture& board, CardRef card, int x, int y, const std::string& what) {
  int16_t driver = 3, mode = 1;
  InitGraph(driver, mode, "");
  DrawCard(card, x, y, false);
  for (int dy = 0; dy < H; ++dy)
    for (int dx = 0; dx < W; ++dx)
      if (board.at(x + dx, y + dy) != screen[y + dy][x + dx]) {
        ADD_FAILURE() << what << ": card " << card << " differs at (" << dx << ", " << dy << ")";
        return;
      }
}

void ExpectOutline(const Picture& board, int x1, int y1, int x2, int y2, int colour,
                   const std::string& what) {
  // One count gives one failure per outline instead of one per pixel. With y1 equal to y2 the
  // check covers a single row.
  int wrong = 0;
  for (int x = x1; x <= x2; ++x) wrong += (board.at(x, y1) != colour) + (board.at(x, y2) != colour);
  for (int y = y1; y <= y2; ++y) wrong += (board.at(x1, y) != colour) + (board.at(x2, y) != colour);
  EXPECT_EQ(wrong, 0) << what << " outline in colour " << colour;
}

void ExpectTable(const Picture& board, int x1, int y1, int x2, int y2, const std::string& what) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (board.at(x, y) != 0) {
        ADD_FAILURE() << what << " is not bare table at (" << x << ", " << y << ")";
        return;
      }
}

TEST(BoardScripted, DealtBoardMatchesTheRecordsAndTheGeometry) {
  ASSERT_EQ(RunGame(deal), 3);
  Picture board = Taken();
  EXPECT_EQ(mouseDriver.shown, 0) << "the pointer is shown once the board is drawn";
  for (int y = 0; y <= 335; ++y) {
    EXPECT_EQ(board.at(385, y), 10);
    EXPECT_EQ(board.at(386, y), 10);
  }
  // Each row holds x1, x2, y1, y2, so the call below swaps the middle two for ExpectOutline.
  const int buttons[][4] = {{159, 215, 337, 349}, {224, 264, 337, 349}, {273, 313, 337, 349},
                            {322, 362, 337, 349}, {371, 411, 337, 349}, {420, 460, 337, 349},
                            {469, 519, 337, 349}, {528, 590, 337, 349}, {599, 639, 337, 349},
                            {450, 490, 80, 92}};
  for (const auto& b : buttons) ExpectOutline(board, b[0], b[2], b[1], b[3], 15, "button");
  ExpectTable(board, 0, 337, 158, 349, "the row left of REPLAY");
  for (int i = 1; i <= 7; ++i) {
    const Pile& pile = piles[i];
    int x = 55 * (i - 1);
    std::string column = "column " + std::to_string(i);
    for (int j = 1; j < pile.count; ++j) {
      // Each back shows 12 rows, so y + 11 is its last row before the next card covers it.
      int y = 12 * (j - 1);
      ExpectOutline(board, x, y, x + 46, y, 9, column + " back top");
      EXPECT_EQ(board.at(x, y + 11), 9) << column << " back side";
    }
    int top = 12 * (pile.count - 1);
    ExpectOutline(board, x, top, x + 46, top + 50, 15, column + " face");
    ExpectFace(board, pile.slot[pile.count].card, x, top, column);
    ExpectTable(board, x, top + 51, x + 46, 336, "below " + column);
    // Columns start 55 pixels apart and cards are 47 wide, which leaves 8 bare pixel columns
    // between them.
    if (i < 7) ExpectTable(board, x + 47, 0, x + 54, 336, "right of " + column);
  }
  for (int s = 1; s <= 4; ++s)
    ExpectOutline(board, 340 + 55 * s, 180, 386 + 55 * s, 230, 8, "marker");
  ExpectOutline(board, 445, 20, 491, 70, 9, "stock");
  ExpectOutline(board, 500, 20, 546, 70, 15, "waste");
  ExpectFace(board, stock[stockPos], 500, 20, "waste");
  ExpectTable(board, 387, 0, 639, 19, "above the stock");
  ExpectTable(board, 492, 20, 499, 70, "between stock and waste");
}

TEST(BoardScripted, ShowLaysHiddenFacesAndConfinesThePointer) {
  ASSERT_EQ(RunGame(std::string(deal) + show + "mouse 100 100 0\n"), 3);
  Picture board = Taken();
  EXPECT_EQ(
      (std::vector<int>{mouseDriver.xMin, mouseDriver.yMin, mouseDriver.xMax, mouseDriver.yMax}),
      (std::vector<int>{420, 337, 639, 349}));
  EXPECT_EQ(mouseDriver.shown, 0);
  for (int i = 2; i <= 7; ++i) {
    EXPECT_EQ(piles[i].firstUp, i) << "column " << i << " keeps its cards face down";
    // Hidden faces lie 10 pixels right of their backs and 2 below: the third card of column 7 has
    // its back at (330, 24) and its face at (340, 26).
    int x = 55 * (i - 1) + 10;
    std::string column = "column " + std::to_string(i);
    for (int j = 1; j < i - 1; ++j)
      ExpectOutline(board, x, 12 * j - 10, x + 46, 12 * j - 10, 15, column);
    // The last hidden face lies over the face-up card, so all of it can be compared. The face-up
    // card keeps its left edge in view because of the 10-pixel shift.
    ExpectFace(board, piles[i].slot[i - 1].card, x, 12 * (i - 2) + 2, column);
    EXPECT_EQ(board.at(x - 10, 12 * i + 20), 15) << column << ": the face-up card's left edge";
  }
  // That face starts at (340, 62) and is 47 wide, so its right edge falls on x = 386, the second
  // divider column.
  EXPECT_EQ(board.at(386, 62), 15) << "column 7's last hidden face reaches over the divider";
}

TEST(BoardScripted, AfterShowThePointerCannotLeaveTheRightButtons) {
  struct Case {
    int x, y, wantX, wantY;
  };
  // Each case plays a new game. The first two are out of range in both coordinates, the others in
  // one, so the coordinate already in range must stay as it was.
  for (Case c : {Case{100, 100, 420, 337}, Case{700, 400, 639, 349}, Case{390, 344, 420, 344},
                 Case{500, 10, 500, 337}, Case{-5, 349, 420, 349}}) {
    SCOPED_TRACE("moved to " + std::to_string(c.x) + ", " + std::to_string(c.y));
    std::string move = "mouse " + std::to_string(c.x) + " " + std::to_string(c.y) + " 0\n";
    ASSERT_EQ(RunGame(std::string(deal) + show + move), 3);
    EXPECT_EQ(mouseDriver.x, c.wantX);
    EXPECT_EQ(mouseDriver.y, c.wantY);
  }
}

}  // namespace
