/*
 * Draws bitmap and stroked Gothic text and checks the pixels, and reads small made-up fonts to
 * check the JHF reader. The drawing tests share the global screen and text settings, which the
 * fixture sets up before each one. A test sets colour, style and justification, writes its string,
 * then either compares single pixels or takes the bounding box that InkOf finds. The reader tests
 * need no graphics: they build a font's text with Jhf, change a glyph, and look at what ParseJhf
 * accepts and stores.
 */
#include "pc/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "pc/fonts.h"
#include "pc/graphics.h"

namespace {

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    int16_t driver = 3, mode = 1;
    InitGraph(driver, mode, "");
    // The number returned here must be GothicFont, because the tests pass that constant to
    // SetTextStyle as the font.
    ASSERT_EQ(RegisterBGIfont(gothicFont), GothicFont);
  }
};

struct Box {
  // The start values are inside out, so the first pixel found replaces all four. A colour that is
  // absent leaves left at screenWidth and right at -1, which makes Width negative.
  int left = screenWidth, top = screenHeight, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  double MidX() const { return (left + right) / 2.0; }
  double MidY() const { return (top + bottom) / 2.0; }
};

Box InkOf(int colour) {
  Box box;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      if (screen[y][x] != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

Box Draw(const std::string& s, int font, int size, int h, int v, int x, int y) {
  // Clearing first matters: colour 9 left by an earlier string would widen the box.
  ClearDevice();
  SetColor(9);
  SetTextStyle(font, HorizDir, size);
  SetTextJustify(h, v);
  OutTextXY(x, y, s);
  return InkOf(9);
}

// '}' of code page 437: asymmetric, so a mirror or a wrong turn shows.
constexpr uint8_t brace[8] = {0x70, 0x18, 0x18, 0x0E, 0x18, 0x18, 0x70, 0x00};

// Bit 7 is the leftmost column. Row 0 is 0x70, binary 01110000, so columns 1 to 3 are set and the
// rest clear.
bool BraceBit(int row, int col) { return (brace[row] >> (7 - col)) & 1; }

TEST_F(Text, BitmapGlyphAtEachSizeAndDirection) {
  const int x0 = 100, y0 = 60;
  const struct {
    int direction, size;
  } cases[] = {{HorizDir, 1}, {HorizDir, 2}, {VertDir, 1}, {VertDir, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " size " + std::to_string(c.size));
    ClearDevice();
    SetColor(4);
    SetTextStyle(DefaultFont, c.direction, c.size);
    SetTextJustify(LeftText, TopText);
    OutTextXY(x0, y0, "}");
    int cell = 8 * c.size;
    // Two pixels around the cell are tested as well, so ink that spills over an edge fails.
    for (int y = y0 - 2; y < y0 + cell + 2; ++y) {
      for (int x = x0 - 2; x < x0 + cell + 2; ++x) {
        int across = x - x0, down = y - y0;
        bool inCell = across >= 0 && across < cell && down >= 0 && down < cell;
        // Turned anticlockwise: glyph rows run left to right, glyph columns bottom to top.
        int row = c.direction == VertDir ? across : down;
        // Worked for vertical text of size 2, where cell is 16: the pixel at across 0, down 13
        // gives row 0 and col 16 - 1 - 13 = 2. Dividing both by the size gives row 0, column 1, a
        // set bit.
        int col = c.direction == VertDir ? cell - 1 - down : across;
        // inCell has to come first: outside the cell, row and col can be negative or too large to
        // index brace.
        bool set = inCell && BraceBit(row / c.size, col / c.size);
        ASSERT_EQ(GetPixel(x, y), set ? 4 : 0) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(Text, CardGlyphsAreDistinctShapes) {
  const unsigned char codes[] = {1, 2, 3, 4, 5, 6, '}', 0xF0};
  for (unsigned char a : codes) {
    EXPECT_TRUE(std::any_of(Glyph8x8(a), Glyph8x8(a) + 8, [](uint8_t r) { return r != 0; }));
    for (unsigned char b : codes) {
      if (a == b) continue;
      // The plus turns the character into an int, so a failure prints the code and not a control
      // character.
      EXPECT_FALSE(std::equal(Glyph8x8(a), Glyph8x8(a) + 8, Glyph8x8(b))) << +a << " " << +b;
    }
  }
}

// Character 219 fills its whole cell, so its ink is the text's box.
TEST_F(Text, BitmapJustificationPlacesTheBox) {
  // Two characters at size 1 make a box 16 by 8. Centred on 200,100 it starts at 200 - 8 = 192 and
  // 100 - 4 = 96. With RightText and BottomText it ends at 199 and 99, so the given point lies
  // just outside. Vertical text swaps the sides: at size 2 it is 16 wide and 32 high, giving
  // 192..207 and 84..115.
  const struct {
    int direction, size, h, v;
    Box expected;
  } cases[] = {
      {HorizDir, 1, LeftText, TopText, {200, 100, 215, 107}},
      {HorizDir, 1, CenterText, CenterText, {192, 96, 207, 103}},
      {HorizDir, 1, RightText, BottomText, {184, 92, 199, 99}},
      {HorizDir, 2, CenterText, TopText, {184, 100, 215, 115}},
      {VertDir, 2, CenterText, CenterText, {192, 84, 207, 115}},
      {VertDir, 1, LeftText, TopText, {200, 100, 207, 115}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " size " + std::to_string(c.size) +
                 " justify " + std::to_string(c.h) + "," + std::to_string(c.v));
    ClearDevice();
    SetColor(9);
    SetTextStyle(DefaultFont, c.direction, c.size);
    SetTextJustify(c.h, c.v);
    OutTextXY(200, 100, "\xDB\xDB");
    Box ink = InkOf(9);
    EXPECT_EQ(ink.left, c.expected.left);
    EXPECT_EQ(ink.top, c.expected.top);
    EXPECT_EQ(ink.right, c.expected.right);
    EXPECT_EQ(ink.bottom, c.expected.bottom);
  }
}

TEST_F(Text, VerticalTextRunsBottomToTop) {
  SetColor(9);
  SetTextStyle(DefaultFont, VertDir, 1);
  // The blank takes up 8 pixels but leaves no ink. The text spans y 50 to 65, so the block must
  // fill the lower half, 58 to 65.
  OutTextXY(50, 50, "\xDB ");
  Box ink = InkOf(9);
  EXPECT_EQ(ink.top, 58) << "the first character is the lower one";
  EXPECT_EQ(ink.bottom, 65);
}

TEST_F(Text, BitmapMeasuresGrowWithTheSize) {
  for (int size : {1, 2, 3}) {
    SetTextStyle(DefaultFont, HorizDir, size);
    EXPECT_EQ(TextHeight("M"), 8 * size);
    EXPECT_EQ(TextWidth("REPLAY"), 48 * size);
  }
}

TEST(TextGothic, EmbeddedFontHasEveryPrintableGlyph) {
  // Asserted, not just expected, since the next line dereferences the font.
  ASSERT_TRUE(GothicFontValid());
  const StrokeFont& font = *Gothic();
  EXPECT_TRUE(font.glyphs[0].strokes.empty()) << "a blank has no ink";
  for (int code = '!'; code <= '~'; ++code) {
    const StrokeGlyph& glyph = font.glyphs[code - strokeFirstCode];
    EXPECT_FALSE(glyph.strokes.empty()) << "code " << code;
    EXPECT_LT(glyph.left, glyph.right) << "code " << code;
  }
  // y grows downwards, so the top of the capitals has the smaller value.
  EXPECT_LT(font.capTop, font.baseline);
}

// A small font in JHF form: a dot for every code, a blank for 32, a bar for 'M'.
std::string JhfLine(int code) {
  // Five characters of glyph number, three of pair count, then the pairs. The count takes in the
  // first pair, the left and right bounds, so a blank has count 1 and no points.
  if (code == ' ') return "12345  1JZ";
  if (code == 'M') return "12345  3JZRFR[";
  return "12345  2JZRR";
}

std::string Jhf(const std::function<std::string(int)>& line, const std::string& end = "\n") {
  std::string text;
  // Codes 32 to 127 give 96 glyphs, in order. A line function that returns an empty string leaves
  // a bare line end in that glyph's place.
  for (int code = 32; code < 128; ++code) text += line(code) + end;
  return text;
}

// Apart from the empty text, each rejected one is the plain font with one change, so a wrong
// verdict points at one rule. Cutting 3 characters removes the last glyph's RR and its line end:
// two pairs are promised and one is there.
TEST(TextGothic, JhfReaderAcceptsTheFormatOnly) {
  const struct {
    const char* name;
    std::string text;
    bool valid;
  } cases[] = {
      {"plain", Jhf(JhfLine), true},
      {"CR LF line ends", Jhf(JhfLine, "\r\n"), true},
      {"a glyph over two lines",
       Jhf([](int c) { return c == 'M' ? std::string("12345  3JZRF\nR[") : JhfLine(c); }), true},
      {"empty", "", false},
      {"a glyph short", Jhf([](int c) { return c == 127 ? std::string() : JhfLine(c); }), false},
      {"a glyph too many", Jhf(JhfLine) + JhfLine('A') + "\n", false},
      {"count not a number", Jhf([](int c) { return c == 'A' ? "12345  xJZRR" : JhfLine(c); }),
       false},
      {"fewer pairs than counted", Jhf(JhfLine).substr(0, Jhf(JhfLine).size() - 3), false},
      {"more pairs than counted",
       Jhf([](int c) { return c == 'A' ? "12345  2JZRRSS" : JhfLine(c); }), false},
      {"bounds reversed", Jhf([](int c) { return c == 'A' ? "12345  2ZJRR" : JhfLine(c); }), false},
      {"no capitals", Jhf([](int c) { return c == 'M' ? "12345  1JZ" : JhfLine(c); }), false},
  };
  for (const auto& c : cases) {
    StrokeFont font;
    EXPECT_EQ(ParseJhf(c.text, font), c.valid) << c.name;
  }
  StrokeFont font;
  ASSERT_TRUE(ParseJhf(Jhf(JhfLine), font));
  // A coordinate is the letter's distance from 'R'. The bar of 'M' runs from 'F' to '[', so from
  // 70 - 82 = -12 to 91 - 82 = 9, and those ends become capTop and baseline. The bounds J and Z
  // give -8 and 8.
  EXPECT_EQ(font.capTop, -12);
  EXPECT_EQ(font.baseline, 9);
  ASSERT_EQ(font.glyphs['A' - 32].strokes.size(), 1u);
  EXPECT_EQ(font.glyphs['A' - 32].left, -8);
  EXPECT_EQ(font.glyphs['A' - 32].right, 8);
}

TEST(TextGothic, PenUpStartsANewStroke) {
  // The five pairs are JZ, RR, SS, a blank with R, and TT. The blank with R lifts the pen and
  // stores no point, so RR and SS form one stroke and TT, at 2,2, the next.
  std::string text = Jhf([](int c) { return c == 'A' ? "12345  5JZRRSS RTT" : JhfLine(c); });
  StrokeFont font;
  ASSERT_TRUE(ParseJhf(text, font));
  const auto& strokes = font.glyphs['A' - 32].strokes;
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].size(), 2u);
  EXPECT_EQ(strokes[1].size(), 1u);
  EXPECT_EQ(strokes[1][0].x, 2);
  EXPECT_EQ(strokes[1][0].y, 2);
}

// The places where the game writes Gothic text, with the room each has.
TEST_F(Text, GothicTextFitsWhereTheGameWritesIt) {
  // Draw clears the screen each time, so the boxes are measured apart and overlap has to be
  // checked by comparing their edges.
  Box title = Draw("Parvenna", GothicFont, 5, LeftText, CenterText, 388, 255);
  EXPECT_GE(title.left, 388);
  EXPECT_LE(title.right, 638);
  // The lower limit also fails when nothing was drawn, as an empty Box has a negative width.
  EXPECT_GE(title.Width(), 225);
  EXPECT_LE(title.Width(), 250);
  Box version = Draw("Version 1.4", GothicFont, 2, LeftText, CenterText, 455, 295);
  Box credit = Draw("By Orvandel", GothicFont, 2, LeftText, CenterText, 425, 317);
  EXPECT_LE(version.right, 638);
  EXPECT_LE(credit.right, 638);
  EXPECT_LT(title.bottom, version.top) << "the title block's lines stay apart";
  EXPECT_LT(version.bottom, credit.top);
  EXPECT_LT(credit.bottom, 337) << "above the button row";

  Box page = Draw("Parvenna", GothicFont, 7, CenterText, CenterText, 320, 20);
  // Ink in row 0 might mean that rows above it were lost, so the box must start lower.
  EXPECT_GT(page.top, 0) << "nothing cut off at the top";
  EXPECT_NEAR(page.MidX(), 320, 3);
  EXPECT_GT(page.Width(), title.Width());
  Box banner = Draw("You Won!", GothicFont, 7, CenterText, CenterText, 200, 200);
  EXPECT_GT(banner.left, 0);
  EXPECT_LT(banner.right, 385) << "left of the panel's divider";
}

TEST_F(Text, GothicJustificationUsesTheCapitals) {
  const struct {
    int h, v;
    std::function<void(const Box&)> check;
  } cases[] = {
      {CenterText, CenterText, [](const Box& b) { EXPECT_NEAR(b.MidY(), 150, 1); }},
      {CenterText, TopText, [](const Box& b) { EXPECT_NEAR(b.top, 150, 1); }},
      {CenterText, BottomText, [](const Box& b) { EXPECT_NEAR(b.bottom, 150, 1); }},
      {CenterText, CenterText, [](const Box& b) { EXPECT_NEAR(b.MidX(), 300, 1); }},
      {LeftText, CenterText, [](const Box& b) { EXPECT_NEAR(b.left, 300, 4); }},
      {RightText, CenterText, [](const Box& b) { EXPECT_NEAR(b.right, 300, 4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("justify " + std::to_string(c.h) + "," + std::to_string(c.v));
    // A single 'M' stands for the capitals, and the check looks at one side or middle of its ink.
    c.check(Draw("M", GothicFont, 5, c.h, c.v, 300, 150));
  }
  SetTextStyle(GothicFont, HorizDir, 5);
  Box m = Draw("M", GothicFont, 5, LeftText, TopText, 300, 150);
  // Both edges are inclusive, hence the 1 added before the comparison with TextHeight.
  EXPECT_NEAR(m.bottom - m.top + 1, TextHeight("M"), 1);
}

}  // namespace
