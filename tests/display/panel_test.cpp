/*
 * Checks the panel and the win banner pixel by pixel on the global screen array. Each expected
 * text is first drawn alone through the graphics library, and its lit pixels are filed under the
 * colour it should have; outlines are added by arithmetic. The picture drawn by DrawPanel or
 * ShowWin is then compared with that map, in both directions. Building an expectation draws on the
 * same screen, so it has to be finished before FreshScreen and the call being tested.
 */
#include "display/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/records.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"

namespace {

using Ink = std::set<std::pair<int, int>>;

void FreshScreen() {
  int16_t driver = 3, mode = 1;
  InitGraph(driver, mode, "");
  RegisterBGIfont(gothicFont);
}

struct Text {
  std::string text;
  int font, size, justify;  // justify: horizontal; vertically always centred
  int x, y, colour;
};

struct Box {
  int x1, y1, x2, y2;
};

// Draws in colour 15 whatever t.colour says, because just the shape is wanted here; Add files it
// under the real colour. Whatever was on the screen before is lost.
Ink InkOf(const Text& t) {
  FreshScreen();
  SetColor(15);
  SetTextStyle(t.font, HorizDir, t.size);
  SetTextJustify(t.justify, CenterText);
  OutTextXY(t.x, t.y, t.text);
  Ink ink;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      if (screen[y][x] != 0) ink.insert({x, y});
  return ink;
}

// Corners are inserted twice, which the set absorbs. A box two pixels wide, such as the divider
// from x 385 to 386, comes out solid because its two sides touch.
void AddOutline(Ink& ink, const Box& b) {
  for (int x = b.x1; x <= b.x2; ++x) ink.insert({x, b.y1}), ink.insert({x, b.y2});
  for (int y = b.y1; y <= b.y2; ++y) ink.insert({b.x1, y}), ink.insert({b.x2, y});
}

// What each colour must cover on the whole screen, and nothing more.
using Expected = std::map<int, Ink>;

void Add(Expected& e, const Text& t) {
  Ink ink = InkOf(t);
  // A text without pixels would add nothing to the expectation and go unnoticed. The fatal
  // assertion returns from Add alone; the calling test carries on.
  ASSERT_FALSE(ink.empty()) << "'" << t.text << "' has no ink";
  e[t.colour].insert(ink.begin(), ink.end());
}

void ExpectScreen(const Expected& e) {
  std::map<int, Ink> got;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      if (screen[y][x] != 0) got[screen[y][x]].insert({x, y});
  // got[colour] creates an empty set for a colour that was never drawn, so a missing part shows up
  // as a mismatch.
  for (const auto& [colour, ink] : e) EXPECT_EQ(got[colour], ink) << "colour " << colour;
  for (const auto& [colour, ink] : got)
    EXPECT_TRUE(e.count(colour)) << ink.size() << " pixels of unexpected colour " << colour;
}

struct ButtonRow {
  const char* label;
  Box box;
  int labelX, labelY;
};

// The bottom row leaves 9 pixels between x2 of one box and x1 of the next, for example 215 to 224.
// Labels start 4 to 6 pixels inside the left edge, so their x cannot be computed from the box.
const ButtonRow buttonTable[] = {
    {"REPLAY", {159, 337, 215, 349}, 164, 344}, {"SELF", {224, 337, 264, 349}, 229, 344},
    {"HINT", {273, 337, 313, 349}, 278, 344},   {"AUTO", {322, 337, 362, 349}, 327, 344},
    {"SHOW", {371, 337, 411, 349}, 376, 344},   {"INFO", {420, 337, 460, 349}, 424, 344},
    {"RULES", {469, 337, 519, 349}, 475, 344},  {"SHUFFLE", {528, 337, 590, 349}, 533, 344},
    {"EXIT", {599, 337, 639, 349}, 605, 344},   {"NEXT", {450, 80, 490, 92}, 456, 87},
};

Expected PanelPicture() {
  Expected e;
  AddOutline(e[10], {385, 0, 386, 335});
  Add(e, {"Parvenna", GothicFont, 5, LeftText, 388, 255, 9});
  Add(e, {"Version 1.4", GothicFont, 2, LeftText, 455, 295, 12});
  Add(e, {"By Orvandel", GothicFont, 2, LeftText, 425, 317, 12});
  for (const ButtonRow& b : buttonTable) {
    AddOutline(e[15], b.box);
    Add(e, {b.label, DefaultFont, 1, LeftText, b.labelX, b.labelY, 15});
  }
  return e;
}

TEST(PanelLayout, DividerTitleBlockAndButtonsPixelForPixel) {
  Expected e = PanelPicture();
  // The table colour changes palette entry 0, not the pixel values, so one expected picture serves
  // all three rounds.
  for (int table : {0, 4, 63}) {
    SCOPED_TRACE("table colour " + std::to_string(table));
    bgColour = static_cast<int16_t>(table);
    FreshScreen();
    SetPalette(0, table);
    DrawPanel();
    ExpectScreen(e);
  }
}

// The three lines start where they are placed, stay apart and keep clear of the divider, the
// screen edge and the button row, whatever shapes the font gives them.
TEST(PanelLayout, TitleBlockBetweenDividerAndButtons) {
  FreshScreen();
  DrawPanel();
  struct Line {
    int colour, yFrom, yTo, left, centreY;
  };
  int previousBottom = -1;
  // The last two lines share colour 12 and can be told apart just by their rows, hence the split
  // between 306 and 307.
  for (Line line :
       {Line{9, 0, 284, 388, 255}, Line{12, 285, 306, 455, 295}, Line{12, 307, 336, 425, 317}}) {
    SCOPED_TRACE("line centred on " + std::to_string(line.centreY));
    // These start values make a line without any pixel fail: left stays at screenWidth and bottom
    // at -1.
    int left = screenWidth, right = -1, top = screenHeight, bottom = -1;
    for (int y = line.yFrom; y <= line.yTo; ++y)
      for (int x = 0; x < screenWidth; ++x)
        if (screen[y][x] == line.colour) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_GE(left, line.left);
    // A glyph may begin a little right of its origin; for the title, x 388 to 394 is accepted.
    EXPECT_LE(left, line.left + 6);
    EXPECT_LE(right, screenWidth - 1);
    EXPECT_LE(top, line.centreY);
    EXPECT_GE(bottom, line.centreY);
    EXPECT_GT(top, previousBottom);
    previousBottom = bottom;
  }
  EXPECT_LT(previousBottom, 337);
}

struct WinCase {
  bool self, hint;
  std::vector<Text> texts;
};

TEST(PanelWin, BannerByWhoWon) {
  const Text you{"You Won!", GothicFont, 7, CenterText, 200, 200, 11};
  const Text me{" I Won!", GothicFont, 7, CenterText, 200, 200, 11};
  const Text help{"(With MY help!)", DefaultFont, 2, CenterText, 200, 280, 4};
  // The help line is expected in one case, a hint used in a game the player won without self play.
  const WinCase cases[] = {
      {true, false, {me}},
      {true, true, {me}},
      {false, false, {you}},
      {false, true, {you, help}},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(std::string("self ") + (c.self ? "on" : "off") + ", hint " +
                 (c.hint ? "used" : "unused"));
    Expected e;
    for (const Text& t : c.texts) Add(e, t);
    FreshScreen();
    selfPlay = c.self;
    hintUsed = c.hint;
    gameWon = true;
    ShowWin();
    ExpectScreen(e);
    EXPECT_FALSE(gameWon);
    EXPECT_FALSE(selfPlay);
    EXPECT_EQ(hintUsed, c.hint);
  }
}

TEST(PanelPointer, PanelAndBannerLeaveThePointerAlone) {
  FreshScreen();
  mouseDriver = MouseDriver{};
  mouseDriver.shown = 0;
  DrawPanel();
  ShowWin();
  EXPECT_EQ(mouseDriver.shown, 0);
  // A hide followed by a show would leave shown at 0 as well, so the version is what proves that
  // neither happened.
  EXPECT_EQ(mouseDriver.version, 0u);
}

}  // namespace
