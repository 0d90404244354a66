// The help page through scripted runs: its lines where they belong, and the board put back.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/graphics.h"
#include "pc/text.h"
#include "support/page_script.h"
#include "support/run.h"

namespace {

// Opens the help page by script and checks the screen pixel by pixel. The first test redraws these
// 18 lines as a reference for the page's white text and checks the later lines by colour alone.
// The others compare pictures taken before, during and after the page, and look at the page after
// the table colour was changed.
const char* const helpText[18] = {
    "To move a card  or stack of cards,  point to the stack  and hold the",
    "left mouse button down and \"drag\" the card(s) to where you want them",
    "placed  and  release the button.   To move a card  from the top of a",
    "stack to the Aces pile, point to the card  and click the right mouse",
    "button  or point to the Aces stack  and click the left mouse button.",
    " ",
    "The AUTO button is used to move  ALL  cards that can be moved to the",
    "Aces piles.   Normally this is used to finish a game  once all cards",
    "have been displayed. The HINT button makes one play for you if there",
    "is one to make.   Use of the HINT button  is held against you if you",
    "win.   The SHOW button will display the cards in the stacks that are",
    "face down.  You cannot continue after using SHOW.",
    " ",
    "You can change the way this program  deals  cards  from the stack by",
    "pointing to the RULE button  and clicking.   The startup rule is the",
    "standard,  every  third  card.  Many people play Solitaire different",
    "ways and I hope I have your way included.",
    " ",
};

// Holds the page as the game drew it, because the test then clears and redraws screen itself.
uint8_t page[screenHeight][screenWidth];

// The white pixels of line n's rows (1..27) as they stand on the page; the title's strokes in
// light red may reach into the first line.
bool WhiteAsOnPage(int n) {
  for (int y = 60 + 10 * (n - 1); y < 70 + 10 * (n - 1); ++y)
    for (int x = 0; x < screenWidth; ++x)
      if ((screen[y][x] == 15) != (page[y][x] == 15)) return false;
  return true;
}

TEST(InfoScreen, LinesAtTheirPlaces) {
  ASSERT_EQ(RunGame(board + openHelp), 3);
  std::memcpy(page, screen, sizeof page);
  // Each help line drawn alone from the left margin must match the page's rows for that line.
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  SetColor(15);
  for (int n = 1; n <= 18; ++n) {
    // Earlier lines may stay on the screen, since each comparison looks at its own ten rows.
    OutTextXY(50, 60 + 10 * (n - 1), helpText[n - 1]);
    EXPECT_TRUE(WhiteAsOnPage(n)) << "line " << n;
  }
  // The page goes back first, as the checks below are about the game's drawing and not the redrawn
  // lines.
  std::memcpy(screen, page, sizeof page);
  for (int n = 19; n <= 27; ++n) {
    int top = 60 + 10 * (n - 1);
    std::set<int> lit = LitColours(0, top, 639, top + 9);
    // These two lines are blank: rows 260 to 269 and 300 to 309 must show no lit colour.
    bool empty = n == 21 || n == 25;
    EXPECT_EQ(lit, empty ? std::set<int>{} : std::set<int>{7}) << "line " << n;
    EXPECT_EQ(LitColours(0, top, 49, top + 9), std::set<int>{}) << "left margin, line " << n;
  }
  EXPECT_EQ(LitColours(0, 330, 566, 349), std::set<int>{}) << "nothing below the last line";
}

TEST(InfoScreen, OnlyALeftClickOnContinueLeaves) {
  auto dir = FreshDir("help");
  std::string stay = "mouse 440 344 1 5\n" + Click(600, 344, 2) + Click(300, 200) +
                     Click(567, 344) + Click(600, 336) + Click(600, 349);
  std::string script = board + "screen before.pgm\n" + stay + "mouse 300 200 0\nscreen help.pgm\n" +
                       pressContinue + "mouse 300 200 0\nscreen after.pgm\n";
  ASSERT_EQ(RunIn(dir, script), 3);
  std::string before = FileBytes(dir / "before.pgm");
  // The file holds 14 bytes of header and one byte for each of the 224000 pixels. Without this
  // check, two missing or empty pictures could pass as equal.
  ASSERT_EQ(before.size(), 14u + 640 * 350);
  EXPECT_FALSE(before == FileBytes(dir / "help.pgm")) << "still on the help page";
  EXPECT_TRUE(before == FileBytes(dir / "after.pgm")) << "every pixel put back";
}

TEST(InfoScreen, PageShowsTheTableColourAndChangesNothing) {
  std::string toRed = openSettings + Click(265, 140) + pressContinue;
  ASSERT_EQ(RunGame(board + toRed + openHelp), 3);
  // The chosen colour sits in palette entry 0 while the background pixels keep the value 0, so
  // both are checked.
  EXPECT_EQ(palette[0], 4);
  EXPECT_EQ(screen[349][0], 0) << "the background is the table colour";
}

}  // namespace
