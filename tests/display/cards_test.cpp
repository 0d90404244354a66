/*
 * Draws cards, backs, markers and empty places and compares them with a Picture built without the
 * card procedures. Blank gives the outline and fill, and Stamp adds characters by letting the
 * graphics library draw each one alone and copying its ink. Stamp wipes the screen, so an expected
 * face must be complete before FreshScreen and DrawCard run. ExpectDrawn then checks the card's
 * place and a one-pixel ring around it, which must still show the sentinel colour.
 */
#include "display/cards.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/records.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"

namespace {

constexpr int W = 47;
constexpr int H = 51;
constexpr int sentinel = 14;  // a colour no card uses, to see where drawing stops
using Picture = std::array<std::array<int, W>, H>;

struct Point {
  int dx, dy;
};

void FreshScreen(int colour) {
  int16_t driver = 3, mode = 1;
  InitGraph(driver, mode, "");
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, screenWidth - 1, screenHeight - 1);
}

Picture Blank(int fill, int outline) {
  Picture p;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      p[y][x] = (x == 0 || y == 0 || x == W - 1 || y == H - 1) ? outline : fill;
  return p;
}

// Lays the ink of one character, as the library draws it with these settings, onto p.
void Stamp(Picture& p, Point at, int code, int size, int dir, int justify, int colour) {
  // An anchor far from the screen's edges keeps the ink from being clipped, and it is the origin
  // that turns screen positions into card offsets below.
  constexpr int ax = 300, ay = 150;
  FreshScreen(0);
  SetColor(15);
  SetTextStyle(DefaultFont, dir, size);
  SetTextJustify(justify, justify == LeftText ? TopText : CenterText);
  OutTextXY(ax, ay, std::string(1, static_cast<char>(code)));
  int inked = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      if (screen[y][x] == 0) continue;
      ++inked;
      int px = at.dx + x - ax, py = at.dy + y - ay;
      ASSERT_TRUE(px >= 0 && px < W && py >= 0 && py < H)
          << "character " << code << " leaves the card";
      p[py][px] = colour;
    }
  // A character without ink would leave the expected card blank there, and the comparison would
  // then test nothing of it.
  ASSERT_GT(inked, 0) << "character " << code << " has no ink";
}

void StampCorners(Picture& p, int rank, int suit, int colour) {
  constexpr char index[] = " A23456789TJQK";
  for (Point at : {Point{2, 2}, Point{38, 42}})
    Stamp(p, at, index[rank], 1, HorizDir, LeftText, colour);
  bool pipCard = rank >= 2 && rank <= 10;
  // Ranks 2 to 10 have the suit sign below the top index and above the bottom one; the ace and the
  // court cards have it beside them.
  std::vector<Point> corners =
      pipCard ? std::vector<Point>{{2, 10}, {38, 32}} : std::vector<Point>{{12, 2}, {26, 42}};
  // suit + 2 gives characters 3 to 6, the heart, diamond, club and spade of the PC character set.
  for (Point at : corners) Stamp(p, at, suit + 2, 1, HorizDir, LeftText, colour);
}

void ExpectDrawn(const Picture& expected, int x, int y) {
  int wrong = 0;
  // The loops run one pixel past the card on each side to take in the ring, and stop after five
  // wrong pixels to keep the log short.
  for (int dy = -1; dy <= H && wrong < 5; ++dy)
    for (int dx = -1; dx <= W && wrong < 5; ++dx) {
      if (x + dx < 0 || y + dy < 0) continue;
      bool inside = dx >= 0 && dx < W && dy >= 0 && dy < H;
      int want = inside ? expected[dy][dx] : sentinel;
      int got = screen[y + dy][x + dx];
      if (got != want) {
        ++wrong;
        ADD_FAILURE() << "at offset (" << dx << ", " << dy << "): colour " << got << ", want "
                      << want;
      }
    }
}

struct FaceCase {
  int suit, rank;
  std::vector<Point> pips;
};

// Rank by rank, as a player counts the pips.
const FaceCase faceCases[] = {
    {1, 1, {{23, 25}}},
    {4, 2, {{23, 8}, {23, 42}}},
    {2, 3, {{23, 25}, {23, 8}, {23, 42}}},
    {1, 8, {{15, 8}, {31, 8}, {15, 42}, {31, 42}, {15, 25}, {31, 25}, {23, 16}, {23, 34}}},
    {4,
     9,
     {{23, 25}, {15, 8}, {31, 8}, {15, 42}, {31, 42}, {15, 19}, {15, 31}, {31, 19}, {31, 31}}},
    {3,
     10,
     {{15, 8},
      {31, 8},
      {15, 42},
      {31, 42},
      {15, 19},
      {15, 31},
      {31, 19},
      {31, 31},
      {23, 13},
      {23, 36}}},
    {3, 11, {}},
    {1, 12, {}},
    {4, 13, {}},
};

Picture ExpectedFace(const FaceCase& c) {
  int colour = c.suit <= 2 ? 4 : 1;
  Picture p = Blank(7, 15);
  StampCorners(p, c.rank, c.suit, colour);
  for (Point at : c.pips) Stamp(p, at, c.suit + 2, 1, HorizDir, CenterText, colour);
  // Court cards have no pips: the jack gets character 1, queen and king character 2, and the king
  // one more sign above. All the ink has one colour, so the order of the stamps does not matter.
  if (c.rank >= 11) {
    Stamp(p, {23, 25}, c.rank == 11 ? 1 : 2, 2, HorizDir, CenterText, colour);
    Stamp(p, {24, 34}, '}', 2, VertDir, CenterText, colour);
  }
  if (c.rank == 13) Stamp(p, {24, 16}, 0xF0, 2, VertDir, CenterText, colour);
  return p;
}

// Overwrites one slot of the global deck, which DrawCard is then given by index. Suit 4, rank 13
// gets the number 3 * 13 + 13 = 52.
void PutCardAt(CardRef ref, int suit, int rank) {
  deck[ref] = CardInfo{static_cast<int16_t>((suit - 1) * 13 + rank), static_cast<int16_t>(suit),
                       static_cast<int16_t>(rank), static_cast<int16_t>(suit <= 2 ? 4 : 1)};
}

TEST(CardFace, EveryRankClassPixelForPixel) {
  for (const FaceCase& c : faceCases) {
    SCOPED_TRACE("suit " + std::to_string(c.suit) + " rank " + std::to_string(c.rank));
    Picture expected = ExpectedFace(c);
    PutCardAt(17, c.suit, c.rank);
    FreshScreen(sentinel);
    DrawCard(17, 55, 12, false);
    ExpectDrawn(expected, 55, 12);
  }
}

TEST(CardFace, TableColourNeverRecoloursAFace) {
  FaceCase heart{1, 1, {{23, 25}}};
  Picture expected = ExpectedFace(heart);
  PutCardAt(3, 1, 1);
  // The table takes the heart's own colour, 4; the face must keep its ink at 4, where a marker
  // would change to 12.
  bgColour = 4;
  FreshScreen(sentinel);
  DrawCard(3, 330, 216, false);
  ExpectDrawn(expected, 330, 216);
}

struct MarkerCase {
  int suit, table, colour;
};

TEST(CardMarker, AceOnTheTableInItsSuitColour) {
  // On a table of its own suit colour a marker uses the colour 8 higher, so 4 becomes 12 and 1
  // becomes 9. A table of 12 or 9 leaves the suit colour as it is.
  const MarkerCase cases[] = {
      {1, 4, 12}, {2, 4, 12}, {3, 1, 9}, {4, 1, 9},  // the suit colour is the table's
      {1, 1, 4},  {3, 4, 1},  {2, 0, 4}, {4, 0, 1}, {2, 12, 4}, {4, 9, 1},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE("suit " + std::to_string(c.suit) + " on table " + std::to_string(c.table));
    Picture expected = Blank(0, 8);
    StampCorners(expected, 1, c.suit, c.colour);
    Stamp(expected, {23, 25}, c.suit + 2, 1, HorizDir, CenterText, c.colour);
    bgColour = static_cast<int16_t>(c.table);
    FreshScreen(sentinel);
    DrawCard(c.suit, 395 + 55 * (c.suit - 1), 180, true);
    ExpectDrawn(expected, 395 + 55 * (c.suit - 1), 180);
  }
}

TEST(CardBack, OutlineAndFillByColour) {
  struct Case {
    int colour, outline;
  };
  for (Case c : {Case{0, 8}, Case{7, 15}, Case{3, 15}, Case{9, 15}}) {
    SCOPED_TRACE("colour " + std::to_string(c.colour));
    FreshScreen(sentinel);
    DrawBack(110, 24, c.colour);
    ExpectDrawn(Blank(c.colour, c.outline), 110, 24);
  }
}

TEST(CardBack, BlueCheckerboardAnchoredToTheScreen) {
  EXPECT_EQ(std::vector<uint8_t>(fillPattern, fillPattern + 8),
            (std::vector<uint8_t>{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
  for (Point at : {Point{0, 0}, Point{55, 12}, Point{445, 20}}) {
    Picture expected = Blank(0, 9);
    for (int y = 1; y < H - 1; ++y)
      for (int x = 1; x < W - 1; ++x) {
        int px = at.dx + x, py = at.dy + y;
        // Row and bit come from screen coordinates, not the card's own: pixel (1, 1) of a back at
        // (55, 12) is screen (56, 13), so it uses row 5 and bit 7.
        expected[y][x] = (fillPattern[py % 8] >> (7 - px % 8)) & 1;
      }
    FreshScreen(sentinel);
    DrawBack(at.dx, at.dy, 1);
    ExpectDrawn(expected, at.dx, at.dy);
  }
}

TEST(CardEmpty, PaintsBareTableWithoutOutline) {
  PutCardAt(5, 2, 7);
  FreshScreen(sentinel);
  // A face is drawn first so that DrawEmpty has an outline and ink to erase.
  DrawCard(5, 165, 36, false);
  DrawEmpty(165, 36);
  ExpectDrawn(Blank(0, 0), 165, 36);
}

TEST(CardPointer, CardProceduresLeaveThePointerAlone) {
  PutCardAt(1, 4, 13);
  FreshScreen(0);
  mouseDriver.shown = 0;
  // Hiding the pointer and showing it again could leave shown as it was, so version is compared as
  // well.
  uint32_t version = mouseDriver.version;
  DrawEmpty(0, 0);
  DrawBack(0, 0, 1);
  DrawCard(1, 0, 0, false);
  DrawCard(2, 0, 0, true);
  EXPECT_EQ(mouseDriver.shown, 0);
  EXPECT_EQ(mouseDriver.version, version);
}

}  // namespace
