/*
 * Checks that the rectangles from TakeDirty cover what drawing, palette and pointer changes
 * touched, and that shownPicture, kept up to date from them, equals the screen with the pointer
 * laid over it. The fixture paints a known picture and takes its damage, so a test starts with
 * nothing pending. A test then makes a change, calls TakeDirty and only afterwards compares, since
 * shownPicture catches up in that call. The last test makes the same comparison at the polls of
 * randomly scripted games, through scriptPollHook.
 */
#include "hosts/common/dirty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "hosts/script/script.h"
#include "pc/mouse.h"
#include "pc/text.h"
#include "support/run.h"

namespace {

using Picture = std::vector<uint8_t>;

// The rows follow one another, so pixel x,y is at index y * screenWidth + x.
Picture Snapshot() { return {&screen[0][0], &screen[0][0] + sizeof screen}; }

// The picture with the pointer, composed whole: what a full present shows.
Picture FullComposition() {
  // Static because 640 x 350 bytes is a lot for the stack. The pointer is drawn on this copy, so
  // screen itself stays without it.
  static uint8_t whole[screenHeight][screenWidth];
  std::memcpy(whole, screen, sizeof whole);
  DrawPointerOver(whole);
  return {&whole[0][0], &whole[0][0] + sizeof whole};
}

Picture Shown() { return {&shownPicture[0][0], &shownPicture[0][0] + sizeof shownPicture}; }

bool Inside(const DirtyRect& r, int x, int y) {
  // The right and bottom edges are exclusive: x 8 with w 8 holds 8 to 15.
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Every pixel of the picture in at most one rectangle.
void ExpectDisjointAndOnScreen(const std::vector<DirtyRect>& rects) {
  std::vector<int> cover(screenWidth * screenHeight);
  for (const DirtyRect& r : rects) {
    // The bounds are checked before the pixels are counted, because a rectangle beyond the picture
    // would index outside cover.
    ASSERT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= screenWidth &&
                r.y + r.h <= screenHeight)
        << r.x << "," << r.y << " " << r.w << "x" << r.h;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) ASSERT_EQ(++cover[y * screenWidth + x], 1) << x << "," << y;
    }
  }
}

bool Covered(const std::vector<DirtyRect>& rects, int x, int y) {
  for (const DirtyRect& r : rects) {
    if (Inside(r, x, y)) return true;
  }
  return false;
}

class Dirty : public ::testing::Test {
 protected:
  void SetUp() override {
    int16_t driver = 3, mode = 1, status = 0, buttons = 0;
    InitGraph(driver, mode, "");
    MouseReset(status, buttons);
    // No two neighbours alike, so any drawing changes something.
    for (int y = 0; y < screenHeight; ++y) {
      // A step right adds 7 and a step down adds 3, modulo 16, so adjoining pixels always differ.
      for (int x = 0; x < screenWidth; ++x) screen[y][x] = static_cast<uint8_t>((x * 7 + y * 3) & 15);
    }
    // The loop wrote to screen directly, which marks nothing. Marking and taking the whole picture
    // brings shownPicture level with it and leaves no damage pending.
    MarkAllDirty();
    TakeDirty();
  }
  void TearDown() override {
    int16_t status = 0, buttons = 0;
    MouseReset(status, buttons);
  }
};

TEST_F(Dirty, EveryChangedPixelIsTakenOnce) {
  // A 4-byte header and one byte for each pixel of columns 200 to 259 and rows 100 to 129.
  static uint8_t image[4 + 60 * 30];
  GetImage(200, 100, 259, 129, image);
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"PutPixel", [] { PutPixel(9, 17, 15); }},
      {"Line", [] { Line(600, 10, 3, 340); }},
      {"Rectangle", [] { Rectangle(30, 40, 400, 300); }},
      {"Bar", [] { Bar(100, 100, 146, 150); }},
      {"Bar3D with depth", [] { Bar3D(300, 100, 340, 140, 6, true); }},
      {"FloodFill", [] {
         SetColor(0);
         Rectangle(50, 50, 90, 70);
         FloodFill(60, 60, 0);
       }},
      {"PutImage copy, partly off the picture", [] { PutImage(600, 330, image, CopyPut); }},
      {"PutImage XOR", [] { PutImage(10, 10, image, XorPut); }},
      {"Gothic text", [] {
         SetTextStyle(GothicFont, HorizDir, 5);
         OutTextXY(320, 200, "Parvenna");
       }},
      {"vertical text", [] {
         SetTextStyle(DefaultFont, VertDir, 2);
         OutTextXY(620, 100, "SHOW");
       }},
      {"ClearDevice", [] { ClearDevice(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases draw on top of one another, so each compares with the picture just before its own
    // change.
    Picture before = Snapshot();
    c.change();
    std::vector<DirtyRect> rects = TakeDirty();
    ExpectDisjointAndOnScreen(rects);
    Picture after = Snapshot();
    // Only one direction is tested: a changed pixel must be covered, while a rectangle may also
    // hold unchanged pixels.
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
      if (before[i] != after[i]) {
        ASSERT_TRUE(Covered(rects, i % screenWidth, i / screenWidth))
            << "changed pixel " << i % screenWidth << "," << i / screenWidth << " not taken";
      }
    }
    EXPECT_EQ(Shown(), after);
    EXPECT_TRUE(TakeDirty().empty()) << "taken twice";
  }
}

// A small change gives a small rectangle, so a present stays cheap.
TEST_F(Dirty, ChangesStayWhereTheyAre) {
  // Damage is kept in 8-pixel tiles, so rectangles grow outwards to multiples of 8. The card's
  // columns 100 to 146 touch the tiles from 96 to 151, giving x 96 and width 56. The bottom row's
  // tile starts at 344 and is cut to 6 rows, as the picture ends at 349. A width of 0 stands for
  // no rectangle at all.
  const struct {
    const char* name;
    std::function<void()> change;
    DirtyRect expected;
  } cases[] = {
      {"one pixel", [] { PutPixel(9, 17, 15); }, {8, 16, 8, 8}},
      {"a card", [] { Bar3D(100, 100, 146, 150, 0, false); }, {96, 96, 56, 56}},
      {"the bottom row", [] { Bar(630, 349, 639, 349); }, {624, 344, 16, 6}},
      {"off the picture", [] { PutPixel(-1, 400, 15); }, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    std::vector<DirtyRect> rects = TakeDirty();
    if (c.expected.w == 0) {
      EXPECT_TRUE(rects.empty());
      continue;
    }
    ASSERT_EQ(rects.size(), 1u);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<int>{rects[0].x, rects[0].y, rects[0].w, rects[0].h}),
              (std::vector<int>{c.expected.x, c.expected.y, c.expected.w, c.expected.h}));
  }
}

// A new colour value changes every pixel of that colour; the same value changes nothing.
TEST_F(Dirty, PaletteChangeTakesTheWholePicture) {
  SetPalette(3, palette[3]);
  EXPECT_TRUE(TakeDirty().empty());
  // The value must differ from the entry's present one, or this would be the no-change case above.
  SetPalette(3, 40);
  std::vector<DirtyRect> rects = TakeDirty();
  for (int y = 0; y < screenHeight; y += 7) {
    for (int x = 0; x < screenWidth; x += 7) ASSERT_TRUE(Covered(rects, x, y)) << x << "," << y;
  }
}

TEST_F(Dirty, PointerOldAndNewPlaces) {
  MouseSetCursor();
  MouseShow();
  MouseFollow(100, 100);
  TakeDirty();
  EXPECT_EQ(Shown(), FullComposition());

  MouseFollow(300, 200);
  std::vector<DirtyRect> rects = TakeDirty();
  // The pointer's square starts 4 left of and 2 above its position: at 100,100 it spans 96,98 to
  // 111,113. Two opposite corners are probed here, and the full comparison below catches the rest.
  EXPECT_TRUE(Covered(rects, 96, 98) && Covered(rects, 111, 113)) << "the old place";
  EXPECT_TRUE(Covered(rects, 296, 198) && Covered(rects, 311, 213)) << "the new place";
  EXPECT_EQ(Shown(), FullComposition());

  // Drawing under the pointer: the pointer is laid over the new pixels.
  Bar(290, 190, 320, 230);
  TakeDirty();
  EXPECT_EQ(Shown(), FullComposition());

  MouseHide();
  // Hiding changes no pixel of screen, so the damage here can come only from the pointer's place.
  EXPECT_FALSE(TakeDirty().empty());
  EXPECT_EQ(Shown(), Snapshot()) << "a hidden pointer leaves the picture";
}

// A pointer held outside the limits, or outside the picture, is not moving.
TEST_F(Dirty, PointerAtRestOutsideTheLimits) {
  MouseSetCursor();
  MouseShow();
  MouseLimits(23, 20, 616, 349);
  MouseFollow(700, -40);
  TakeDirty();
  uint32_t version = mouseDriver.version;
  // These positions all clamp to 616,20, where the pointer already is, so neither the version nor
  // the damage may change.
  for (int i = 0; i < 3; ++i) MouseFollow(700 + i, -40 - i);
  EXPECT_EQ(mouseDriver.version, version);
  EXPECT_TRUE(TakeDirty().empty());
  EXPECT_EQ((std::vector<int>{mouseDriver.x, mouseDriver.y}), (std::vector<int>{616, 20}));
}

// Whole games with random mouse work, pages and settings included: at every poll the picture
// kept from the changed places alone is the one a full present would show.
std::string RandomSession(uint32_t seed) {
  // The seed fixes the generator, so a failing seed can be run again with the same build.
  std::mt19937 random(seed);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string script = "seed " + std::to_string(seed) + "\n";
  auto mouse = [&](int x, int y, int b) {
    script += "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b) + "\n";
  };
  for (int step = 0; step < 400; ++step) {
    // Out of 100 rolls, 10 click in the button row, 70 press at one place, move while held and
    // release at another, and 20 send a single state that may lie outside the picture.
    int roll = between(1, 100);
    if (roll <= 10) {
      int x = between(30, 590);  // any button but EXIT
      mouse(x, 343, 1);
      mouse(x, 343, 0);
    } else if (roll <= 80) {
      int x = between(0, 639), y = between(0, 335);
      mouse(x, y, 1);
      mouse(between(0, 639), between(0, 349), 1);
      mouse(between(0, 639), between(0, 349), 0);
    } else {
      mouse(between(-50, 700), between(-50, 400), between(0, 2));
    }
  }
  return script;
}

// The hook returns nothing, so it leaves its count here for the test to read after the game.
int pollFaults = 0;

void CheckShownAtPoll() {
  // This must come before the comparison, since it is what brings shownPicture up to date.
  TakeDirty();
  if (Shown() != FullComposition()) ++pollFaults;
}

TEST(DirtyGames, KeptPictureEqualsFullComposition) {
  for (uint32_t seed : {3u, 17u, 29u}) {
    pollFaults = 0;
    scriptPollHook = CheckShownAtPoll;
    RunGame(RandomSession(seed));
    // Cleared so that polls in later tests do not run the check.
    scriptPollHook = nullptr;
    EXPECT_EQ(pollFaults, 0) << "seed " << seed;
  }
}

}  // namespace
