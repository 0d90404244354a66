/*
 * Draws with the graphics routines and reads the result back from screen or through GetPixel,
 * mostly comparing each pixel with a value computed from its coordinates. The screen, palette,
 * colour, fill and text settings are globals, so the fixture calls InitGraph before each of its
 * tests to restore the defaults. Helpers that write to screen directly leave no damage behind,
 * which lets a test tell the marks made by a drawing call from its own preparation.
 */
#include "pc/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "pc/damage.h"
#include "pc/text.h"

namespace {

// 0xAA sets the even columns and 0x55 the odd ones, so a pixel is set where x + y is even.
constexpr uint8_t checkerboard[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    int16_t driver = 3, mode = 1;
    InitGraph(driver, mode, "");
    // Reading the result also clears it, so a test starts without an old error.
    ASSERT_EQ(GraphResult(), grOk);
  }
};

// A picture with no two neighbours alike, so a misplaced pixel shows.
void PaintNoise() {
  for (int y = 0; y < screenHeight; ++y) {
    // The formula lets a test recompute the original colour of a pixel without keeping a copy: 7
    // more for each column and 3 more for each row, modulo 16.
    for (int x = 0; x < screenWidth; ++x) screen[y][x] = static_cast<uint8_t>((x * 7 + y * 3) & 15);
  }
}

std::vector<uint8_t> Snapshot() { return {&screen[0][0], &screen[0][0] + sizeof screen}; }

void FillScreen(int colour) { std::memset(screen, colour, sizeof screen); }

TEST(GraphicsPalette, RgbOfEgaValues) {
  // In the six-bit value, bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55 to
  // the same three. So 20, which is 16 + 4, gives red 0xAA and green 0x55.
  const struct {
    int value;
    uint32_t rgb;
  } cases[] = {
      {0, 0x000000}, {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},  {7, 0xAAAAAA},
      {8, 0x000055}, {20, 0xAA5500}, {56, 0x555555}, {57, 0x5555FF}, {63, 0xFFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(PaletteToRGB(c.value), c.rgb) << "value " << c.value;
}

TEST_F(Graphics, InitGraphRestoresEveryDefault) {
  // Each setting is moved off its default first, so that a default InitGraph failed to restore
  // would show below.
  SetPalette(0, 33);
  SetPalette(6, 6);
  SetColor(3);
  SetFillPattern(checkerboard, 9);
  SetTextStyle(GothicFont, VertDir, 5);
  SetTextJustify(CenterText, CenterText);
  PaintNoise();
  // Drops the damage from the palette calls, so the dirty tiles seen afterwards come from
  // InitGraph itself.
  TakeDirtyTiles();
  int16_t driver = 3, mode = 1;
  InitGraph(driver, mode, "");

  EXPECT_TRUE(AnyTileDirty());
  const uint8_t ega[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(palette[i], ega[i]) << "entry " << i;
  std::vector<uint8_t> after = Snapshot();
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](uint8_t c) { return c == 0; }));
  EXPECT_EQ(GetColor(), 15);
  Bar(0, 0, 1, 1);
  EXPECT_EQ(GetPixel(0, 0), 15) << "solid fill in white";
  EXPECT_EQ(GetPixel(1, 0), 15);
  EXPECT_EQ(TextHeight("M"), 8) << "font 0, size 1";
  OutTextXY(100, 100, "\xDB");  // a full cell, placed by its top-left corner
  EXPECT_EQ(GetPixel(100, 100), 15);
  // Text still centred on 100,100 would spill to the left and above, so these two pixels show that
  // the justification was reset.
  EXPECT_EQ(GetPixel(99, 100), 0);
  EXPECT_EQ(GetPixel(100, 99), 0);
}

TEST_F(Graphics, PaletteEntriesTakeSixBits) {
  SetPalette(0, 0);
  EXPECT_EQ(palette[0], 0);
  SetPalette(0, 63);
  EXPECT_EQ(palette[0], 63);
  // Only the low six bits are kept: 69 & 63 is 5.
  SetPalette(3, 64 + 5);
  EXPECT_EQ(palette[3], 5);
  SetPalette(16, 9);
  EXPECT_EQ(palette[15], 63) << "no entry beyond 15";
}

// Each pixel around a box is outside it, on its edge or inside.
TEST_F(Graphics, OutlineAndFillExtentsAreInclusive) {
  // Constants with constant initialisers can be read in the lambdas below without being captured.
  const int x1 = 10, y1 = 20, x2 = 56, y2 = 70;
  // Rectangle leaves the inside at the cleared 0, Bar fills up to its edge without an outline, and
  // Bar3D does both, in two different colours.
  const struct {
    const char* name;
    std::function<void()> draw;
    int edge, inside;
  } cases[] = {
      {"Rectangle", [] { Rectangle(x1, y1, x2, y2); }, 14, 0},
      {"Rectangle corners swapped", [] { Rectangle(x2, y2, x1, y1); }, 14, 0},
      {"Bar", [] { Bar(x1, y1, x2, y2); }, 3, 3},
      {"Bar corners swapped", [] { Bar(x2, y1, x1, y2); }, 3, 3},
      {"Bar3D", [] { Bar3D(x1, y1, x2, y2, 0, false); }, 14, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDevice();
    SetColor(14);
    SetFillStyle(SolidFill, 3);
    c.draw();
    // The two-pixel margin catches drawing that spills past the box.
    for (int y = y1 - 2; y <= y2 + 2; ++y) {
      for (int x = x1 - 2; x <= x2 + 2; ++x) {
        bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        bool edge = in && (x == x1 || x == x2 || y == y1 || y == y2);
        int expected = edge ? c.edge : in ? c.inside : 0;
        ASSERT_EQ(GetPixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

// The pattern is anchored to the screen: row y mod 8, bit 7 - x mod 8, whatever the corner.
TEST_F(Graphics, FillPatternPhaseFollowsTheScreen) {
  const uint8_t corner[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};
  const struct {
    const char* name;
    const uint8_t* pattern;
    std::function<bool(int, int)> set;
  } cases[] = {
      {"checkerboard", checkerboard, [](int x, int y) { return (x + y) % 2 == 0; }},
      {"top-left bit", corner, [](int x, int y) { return x % 8 == 0 && y % 8 == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreen(6);  // clear bits must not let this show through
    SetFillPattern(c.pattern, 1);
    // The corner is off the 8-pixel grid. As 3 + 5 is even, the checkerboard would look the same
    // if it started at this corner; the single-bit pattern tells the two apart, with its first set
    // pixel at 8,8 and not at 3,5.
    Bar(3, 5, 29, 30);
    for (int y = 5; y <= 30; ++y) {
      for (int x = 3; x <= 29; ++x) ASSERT_EQ(GetPixel(x, y), c.set(x, y) ? 1 : 0) << x << "," << y;
    }
    EXPECT_EQ(GetPixel(2, 5), 6);
    EXPECT_EQ(GetPixel(30, 30), 6);
  }
}

TEST_F(Graphics, EmptyFillPaintsColourZero) {
  FillScreen(9);
  SetFillStyle(EmptyFill, 12);
  Bar(0, 0, 3, 3);
  // The colour 12 given with the empty fill is not used; the bar overwrites the 9 with 0.
  EXPECT_EQ(GetPixel(0, 0), 0);
  EXPECT_EQ(GetPixel(3, 3), 0);
  EXPECT_EQ(GetPixel(4, 4), 9);
}

// A diamond of diagonal lines: a fill that also stepped diagonally would escape it.
void DrawDiamond(int cx, int cy, int r) {
  // The outline is the set of pixels whose horizontal and vertical distances from the centre add
  // up to r. Neighbouring ones touch only at their corners.
  Line(cx, cy - r, cx + r, cy);
  Line(cx + r, cy, cx, cy + r);
  Line(cx, cy + r, cx - r, cy);
  Line(cx - r, cy, cx, cy - r);
}

TEST_F(Graphics, FloodFillStopsAtItsBorder) {
  // The last two cases paint pixels that then look like border, so a fill that told visited pixels
  // by colour alone could stop early or leave gaps.
  const struct {
    const char* name;
    std::function<void()> setFill;
    std::function<int(int, int)> inside;
  } cases[] = {
      {"solid", [] { SetFillStyle(SolidFill, 5); }, [](int, int) { return 5; }},
      {"in the border colour", [] { SetFillStyle(SolidFill, 0); }, [](int, int) { return 0; }},
      {"pattern holding the border colour", [] { SetFillPattern(checkerboard, 1); },
       [](int x, int y) { return (x + y) % 2 == 0 ? 1 : 0; }},
  };
  const int cx = 100, cy = 100, r = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreen(7);
    SetColor(0);
    DrawDiamond(cx, cy, r);
    // Taken after the diamond is drawn, so the outline itself is also expected to stay as it was.
    std::vector<uint8_t> before = Snapshot();
    c.setFill();
    FloodFill(cx, cy, 0);
    for (int y = 0; y < screenHeight; ++y) {
      for (int x = 0; x < screenWidth; ++x) {
        // Below r is inside, exactly r is the outline and above r is outside; a leak would show as
        // a change in the last.
        int distance = std::abs(x - cx) + std::abs(y - cy);
        int expected = distance < r ? c.inside(x, y) : before[y * screenWidth + x];
        ASSERT_EQ(GetPixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(Graphics, FloodFillFromTheBorderDoesNothing) {
  PaintNoise();
  std::vector<uint8_t> before = Snapshot();
  SetFillStyle(SolidFill, 2);
  // The border colour is that of the starting pixel, so there is no area to fill.
  FloodFill(10, 10, GetPixel(10, 10));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(Graphics, FloodFillReachesTheScreenEdges) {
  SetFillStyle(SolidFill, 4);
  // No pixel of the cleared screen has the border colour 15, so only the screen edges stop the
  // fill.
  FloodFill(320, 175, 15);
  std::vector<uint8_t> after = Snapshot();
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](uint8_t c) { return c == 4; }));
}

TEST_F(Graphics, LineIsOnePixelWithBothEnds) {
  SetColor(11);
  // The line spans 20 columns and 5 rows, so it moves on by one column at each pixel and has
  // exactly one pixel in each column.
  Line(5, 7, 25, 12);
  for (int x = 5; x <= 25; ++x) {
    int inColumn = 0;
    for (int y = 0; y < 20; ++y) inColumn += GetPixel(x, y) == 11;
    EXPECT_EQ(inColumn, 1) << "column " << x;
  }
  EXPECT_EQ(GetPixel(5, 7), 11);
  EXPECT_EQ(GetPixel(25, 12), 11);
  EXPECT_EQ(GetPixel(4, 7), 0);
  EXPECT_EQ(GetPixel(26, 12), 0);
}

// A pixel just past an edge must not land on the neighbouring row.
TEST_F(Graphics, PixelsOffTheScreenAreIgnored) {
  // In row order, -1,1 would fall on the last pixel of row 0, and screenWidth,0 on the first of
  // row 1. Those are the two pixels checked below.
  PutPixel(-1, 1, 5);
  PutPixel(screenWidth, 0, 5);
  PutPixel(0, screenHeight, 5);
  EXPECT_EQ(GetPixel(screenWidth - 1, 0), 0);
  EXPECT_EQ(GetPixel(0, 1), 0);
  EXPECT_EQ(GetPixel(-1, 1), 0);
  SetColor(5);
  // The ends are equally far outside opposite corners, so the middle of the line is 320,175.
  Line(-20, -10, screenWidth + 20, screenHeight + 10);
  EXPECT_EQ(GetPixel(320, 175), 5) << "the part on the screen is drawn";
}

TEST_F(Graphics, ImageHeaderAndSize) {
  // Both corners are included, so columns 0 to 50 make 51; the other 4 bytes are the header.
  EXPECT_EQ(ImageSize(0, 0, 50, 349), 4u + 51u * 350u);
  EXPECT_EQ(ImageSize(3, 4, 3, 4), 5u);
  PaintNoise();
  std::vector<uint8_t> image(ImageSize(10, 20, 12, 21));
  GetImage(10, 20, 12, 21, image.data());
  uint16_t size[2];
  // Copied out because a byte buffer need not be aligned for uint16_t. The header holds width and
  // height each less one: 2 and 1 for this 3 by 2 capture.
  std::memcpy(size, image.data(), sizeof size);
  EXPECT_EQ(size[0], 2);
  EXPECT_EQ(size[1], 1);
  EXPECT_EQ(image[4], screen[20][10]);
  EXPECT_EQ(image[4 + 3], screen[21][10]);
}

TEST_F(Graphics, XorPutOfACaptureErasesIt) {
  PaintNoise();
  std::vector<uint8_t> image(ImageSize(100, 50, 146, 100));
  GetImage(100, 50, 146, 100, image.data());
  // A value XORed with itself is 0, so the captured area goes black while the one-pixel margin
  // keeps its noise.
  PutImage(100, 50, image.data(), XorPut);
  for (int y = 49; y <= 101; ++y) {
    for (int x = 99; x <= 147; ++x) {
      bool in = x >= 100 && x <= 146 && y >= 50 && y <= 100;
      ASSERT_EQ(GetPixel(x, y), in ? 0 : (x * 7 + y * 3) & 15) << x << "," << y;
    }
  }
  // The area is now 0, and 0 XOR a value is that value.
  PutImage(100, 50, image.data(), XorPut);
  PutImage(300, 200, image.data(), CopyPut);
  EXPECT_EQ(GetPixel(100, 50), (100 * 7 + 50 * 3) & 15) << "a second XOR brings it back";
  EXPECT_EQ(GetPixel(300, 200), (100 * 7 + 50 * 3) & 15) << "a copy carries it elsewhere";
}

// Capture, scribble, put back: the screen is as it was, also where the rectangle hangs off.
TEST_F(Graphics, RestoreAtTheEdgesIsExact) {
  const struct {
    const char* name;
    int x1, y1, x2, y2;
  } cases[] = {
      {"bottom", 300, 320, 346, 370},
      {"right", 610, 100, 656, 150},
      {"left", -20, 100, 26, 150},
      {"top", 300, -30, 346, 20},
      {"bottom-right corner", 620, 330, 666, 380},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaintNoise();
    std::vector<uint8_t> before = Snapshot();
    // The size counts the whole rectangle, including the part off the screen, so the rows keep
    // their full stride.
    std::vector<uint8_t> image(ImageSize(c.x1, c.y1, c.x2, c.y2));
    GetImage(c.x1, c.y1, c.x2, c.y2, image.data());
    SetFillStyle(SolidFill, 15);
    Bar(c.x1, c.y1, c.x2, c.y2);
    PutImage(c.x1, c.y1, image.data(), CopyPut);
    ASSERT_EQ(Snapshot(), before);
    // The screen again equals the capture, so XOR must clear the visible part. An error in
    // skipping the hidden rows or columns would leave other values.
    PutImage(c.x1, c.y1, image.data(), XorPut);
    for (int y = std::max(c.y1, 0); y <= std::min(c.y2, screenHeight - 1); ++y) {
      for (int x = std::max(c.x1, 0); x <= std::min(c.x2, screenWidth - 1); ++x) {
        ASSERT_EQ(GetPixel(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST_F(Graphics, OffScreenPartsOfACaptureHoldZero) {
  FillScreen(9);
  // Columns 638 and 639 are on the screen, 640 and 641 past it, so the four bytes after the header
  // are two pixels and two zeros.
  std::vector<uint8_t> image(ImageSize(638, 0, 641, 0));
  GetImage(638, 0, 641, 0, image.data());
  EXPECT_EQ(image[4], 9);
  EXPECT_EQ(image[5], 9);
  EXPECT_EQ(image[6], 0);
  EXPECT_EQ(image[7], 0);
}

TEST(GraphicsRegistration, BuiltInDriverAndFont) {
  EXPECT_EQ(RegisterBGIdriver(egaDriver), 0);
  EXPECT_EQ(RegisterBGIfont(gothicFont), GothicFont);
  EXPECT_EQ(GraphResult(), grOk);

  // The driver and the font are swapped on purpose, so each registration has to recognise the
  // wrong kind of data.
  EXPECT_EQ(RegisterBGIdriver(gothicFont), grInvalidDriver);
  EXPECT_EQ(GraphResult(), grInvalidDriver);
  EXPECT_EQ(GraphResult(), grOk) << "reading the result clears it";
  EXPECT_EQ(RegisterBGIfont(egaDriver), grInvalidFont);
  // Kept in a variable because reading the result clears it and it is needed twice.
  int result = GraphResult();
  EXPECT_EQ(result, grInvalidFont);
  EXPECT_NE(GraphErrorMsg(result), GraphErrorMsg(grOk));
  EXPECT_NE(GraphErrorMsg(grInvalidDriver), GraphErrorMsg(grInvalidFont));
}

TEST_F(Graphics, EveryChangeOfThePictureIsSeen) {
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"SetPalette", [] { SetPalette(0, 5); }},
      {"PutPixel", [] { PutPixel(1, 1, 3); }},
      {"Line", [] { Line(0, 0, 5, 5); }},
      {"Rectangle", [] { Rectangle(0, 0, 5, 5); }},
      {"Bar", [] { Bar(0, 0, 5, 5); }},
      {"Bar3D", [] { Bar3D(0, 0, 5, 5, 0, false); }},
      {"FloodFill", [] { FloodFill(3, 3, 9); }},
      {"ClearDevice", [] { ClearDevice(); }},
      {"OutTextXY", [] { OutTextXY(8, 8, "A"); }},
  };
  for (const auto& c : cases) {
    // Emptied before each case, so that marks left by one call cannot pass for those of the next.
    TakeDirtyTiles();
    c.change();
    EXPECT_TRUE(AnyTileDirty()) << c.name;
  }
}

}  // namespace
