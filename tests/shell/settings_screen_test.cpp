// The settings page through scripted runs: every region of its event loop, and the board put
// back when it is left.
#include <gtest/gtest.h>

#include <vector>

#include "game/records.h"
#include "pc/graphics.h"
#include "support/page_script.h"
#include "support/run.h"

namespace {

// Mouse scripts drive whole runs of the game, and the tests then read what a run left: the
// settings in the game's globals and the colours of lit pixels in small boxes of the screen.
// Colours that come and go during a run are caught by a hook, which appends to this list while the
// game polls. The tests share the list, so it is emptied before a run.
std::vector<int> colours;
// Only changes are kept, so the list does not depend on how often the game polls: 0, 0, 4, 4
// becomes 0, 4.
void RecordColour() {
  if (colours.empty() || colours.back() != bgColour) colours.push_back(bgColour);
}

std::vector<int> ColoursAfter(const std::string& script) {
  colours.clear();
  PollHook hook(RecordColour);
  EXPECT_EQ(RunGame(script), 3);
  // Catches a change made after the last poll.
  RecordColour();
  return colours;
}

std::string Repeat(const std::string& lines, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += lines;
  return all;
}

// Lit pixels of the bar under swatch s (the colour marker).
std::set<int> MarkerUnder(int s) { return LitColours(50 * s + 10, 155, 50 * s + 20, 160); }

TEST(SettingsScreen, RightClicksStepTheIntensity) {
  // A right click adds 8 and wraps at 64, which keeps the swatch's colour in the low three bits:
  // eight clicks take 0 up to 56 and back to 0.
  std::vector<int> fromBlack = {0, 8, 16, 24, 32, 40, 48, 56, 0};
  // Clicks in the gaps and right of the last swatch count as well.
  std::vector<int> xs = {60, 90, 140, 190, 240, 340, 390};
  std::string steps;
  for (int x : xs) steps += Click(x, 140, 2);
  EXPECT_EQ(ColoursAfter(board + openSettings + steps + Click(429, 140, 2)), fromBlack);
  EXPECT_EQ(palette[0], 0);
  std::vector<int> fromRed = {0, 4, 12, 20, 28, 36, 44, 52, 60, 4};
  EXPECT_EQ(ColoursAfter(board + openSettings + Click(265, 140) + Repeat(Click(100, 140, 2), 8)),
            fromRed);
  EXPECT_EQ(palette[0], 4);
  EXPECT_EQ(MarkerUnder(5), std::set<int>{15}) << "the marker stays under the red swatch";
}

TEST(SettingsScreen, LeftClickOnASwatchGivesItsMajorColour) {
  std::string script = board + openSettings + Click(265, 140) + Repeat(Click(300, 140, 2), 3) +
                       Click(190, 140) + Click(160, 140);
  // From 28 the swatch of colour 2 leads straight to 2; had the intensity been kept, it would be
  // 26.
  EXPECT_EQ(ColoursAfter(script), (std::vector<int>{0, 4, 12, 20, 28, 2}))
      << "back to intensity 0; the gap between swatches does nothing";
  EXPECT_EQ(palette[0], 2);
  EXPECT_EQ(MarkerUnder(3), std::set<int>{15});
  EXPECT_EQ(MarkerUnder(5), std::set<int>{});
  EXPECT_EQ(MarkerUnder(1), std::set<int>{});
}

TEST(SettingsScreen, HeldButtonSweepsTheSwatches) {
  std::string sweep;
  // The button is not let go between swatches, so the colour follows the pointer without a new
  // click. Swatch 1 adds nothing to the list, as the run starts in its colour, 0.
  for (int s = 1; s <= 8; ++s) sweep += "mouse " + std::to_string(50 * s + 15) + " 140 1 2\n";
  EXPECT_EQ(ColoursAfter(board + openSettings + sweep), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(palette[0], 7);
}

TEST(SettingsScreen, BeepToggleAndItsMarker) {
  std::set<int> white = {15}, none = {};
  ASSERT_EQ(RunGame(board + openSettings + "mouse 120 180 1 5\nmouse 120 180 0\n"), 3);
  EXPECT_FALSE(beepOn) << "a held press toggles once";
  // The marker is at the right when the beep is off and at the left when it is on; both places are
  // read, so an old marker not wiped shows up.
  EXPECT_EQ(LitColours(135, 185, 160, 187), white);
  EXPECT_EQ(LitColours(96, 185, 110, 187), none);
  ASSERT_EQ(RunGame(board + openSettings + Click(85, 171) + Click(149, 189)), 3);
  EXPECT_TRUE(beepOn);
  EXPECT_EQ(LitColours(96, 185, 110, 187), white);
  EXPECT_EQ(LitColours(135, 185, 160, 187), none);
}

// The colours of rule line k: its box and its text.
std::set<int> RuleLine(int k) { return LitColours(76, 227 + 20 * k, 639, 239 + 20 * k); }

TEST(SettingsScreen, RuleByBoxAndByButton) {
  struct {
    int x, y, rule;
  } const choices[] = {
      {83, 233, 0}, {83, 253, 1}, {83, 273, 2}, {514, 343, 0}, {534, 343, 1}, {554, 343, 2},
  };
  for (const auto& choice : choices) {
    SCOPED_TRACE(std::to_string(choice.x) + "," + std::to_string(choice.y));
    int other = (choice.rule + 1) % dealRuleCount;
    std::string start = board + openSettings + Click(83, 233 + 20 * other);
    ASSERT_EQ(RunGame(start + Click(choice.x, choice.y)), 3);
    EXPECT_EQ(dealRule, choice.rule);
    for (int k = 0; k < dealRuleCount; ++k) {
      EXPECT_EQ(RuleLine(k), std::set<int>{k == choice.rule ? 12 : 7}) << "line " << k;
    }
  }
}

TEST(SettingsScreen, TheRulesPressStillHeldDoesNothing) {
  auto dir = FreshDir("held");
  // The press that opens the page is still down when the page appears, then slides onto "1" and is
  // let go there. Taken as a click, it would set rule 0.
  ASSERT_EQ(RunIn(dir, board + "mouse 490 344 1 6\nmouse 512 344 1 6\nmouse 512 344 0\n"), 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "PARVENNA.SAV")) << "not a click on Save";
  EXPECT_EQ(dealRule, 2) << "not a click on 1";
}

TEST(SettingsScreen, ValueShownWithTheHiddenSwitch) {
  std::string script = "seed 11\nmouse 300 200 0\n" + Click(30, 344) + openSettings;
  ASSERT_EQ(RunGame(script), 3);
  EXPECT_EQ(LitColours(460, 130, 500, 150), std::set<int>{}) << "nothing before the first step";
  ASSERT_EQ(RunGame(script + Click(100, 140, 2)), 3);
  EXPECT_EQ(LitColours(474, 130, 481, 150), std::set<int>{}) << "8 has a leading blank";
  EXPECT_EQ(LitColours(482, 140, 489, 147), std::set<int>{15});
  ASSERT_EQ(RunGame(script + Repeat(Click(100, 140, 2), 2)), 3);
  // Two steps make 16, whose first digit fills the cell left blank for 8.
  EXPECT_EQ(LitColours(474, 140, 481, 147), std::set<int>{15}) << "16";
  ASSERT_EQ(RunGame(board + openSettings + Click(100, 140, 2)), 3);
  EXPECT_EQ(LitColours(460, 130, 500, 150), std::set<int>{}) << "switch off: no value";
}

TEST(SettingsScreen, ContinueRestoresTheBoardInTheNewColour) {
  auto dir = FreshDir("restore");
  std::string script = board + "screen before.pgm\n" + openSettings + Click(115, 140) +
                       Repeat(Click(115, 140, 2), 2) + "mouse 600 344 1 4\nmouse 600 344 0\n" +
                       "mouse 300 200 0\nscreen after.pgm\n";
  ASSERT_EQ(RunIn(dir, script), 3);
  std::string before = FileBytes(dir / "before.pgm");
  // A 14-byte header, then one byte per pixel. The bytes are pixel values, not the colours shown,
  // so the images can match although the background has changed.
  ASSERT_EQ(before.size(), 14u + 640 * 350);
  EXPECT_TRUE(before == FileBytes(dir / "after.pgm")) << "every pixel put back";
  EXPECT_EQ(palette[0], 17) << "the table in the new colour";
  // Two blank screens would match as well, so some pixel past the header must be set.
  EXPECT_NE(before.find_first_not_of('\0', 14), std::string::npos) << "a board was drawn";
}

}  // namespace
