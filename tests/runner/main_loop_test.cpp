// The outer loop of deals and the button row, through whole scripted runs.
#include <gtest/gtest.h>

#include <vector>

#include "game/records.h"
#include "pc/mouse.h"
#include "support/run.h"

namespace {

// Plays scripted mouse runs through RunGame and checks what the game leaves in its globals: the
// deck, showCounts and the pointer's counter. DeckAfter adds pressExit to its script so that the
// run ends with code 0, then DeckIds reads the order of the cards. Decks from seeds 5 and 9 serve
// as references for telling one deal from another.
const std::string pressExit = "mouse 610 344 1\nmouse 610 344 0\n";

std::string Press(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + " 1\nmouse " +
         std::to_string(x) + " " + std::to_string(y) + " 0\n";
}

std::vector<int> DeckIds() {
  std::vector<int> ids;
  for (int c = 1; c <= 52; ++c) ids.push_back(deck[c].id);
  return ids;
}

std::vector<int> DeckAfter(const std::string& script) {
  EXPECT_EQ(RunGame(script + pressExit), 0);
  return DeckIds();
}

TEST(MainLoop, ReplayDealsTheSameCardsAndShuffleANewDeal) {
  std::vector<int> five = DeckAfter("seed 5\nmouse 300 100 0\n");
  std::vector<int> nine = DeckAfter("seed 9\nmouse 300 100 0\n");
  ASSERT_NE(five, nine);
  // The seed is already 9 when the button is pressed, so a fresh shuffle would give nine; getting
  // five shows that the old deal was kept.
  EXPECT_EQ(DeckAfter("seed 5\nmouse 300 100 0\nseed 9\n" + Press(190, 344)), five);
  EXPECT_EQ(DeckAfter("seed 5\nmouse 300 100 0\nseed 9\n" + Press(550, 344)), nine);
}

TEST(MainLoop, PressesThatDoNothing) {
  std::vector<int> five = DeckAfter("seed 5\nmouse 300 100 0\n");
  // REPLAY is drawn from x 159 but answers only from 175; both buttons at once act as neither.
  EXPECT_EQ(DeckAfter("seed 5\nmouse 300 100 0\nseed 9\n" + Press(165, 344)), five);
  // Code 3 means the script ran out with the game still polling, so EXIT was not taken.
  EXPECT_EQ(RunGame("seed 5\nmouse 610 344 3\nmouse 610 344 0\n"), 3) << "EXIT pressed with both";
}

TEST(MainLoop, HiddenSwitchShowsTheCounters) {
  ASSERT_EQ(RunGame("mouse 300 100 0\n" + Press(30, 344) + pressExit), 0);
  EXPECT_TRUE(showCounts);
  ASSERT_EQ(RunGame("mouse 300 100 0\n" + Press(30, 344) + Press(550, 344) + pressExit), 0);
  EXPECT_FALSE(showCounts) << "a new deal turns them off";
}

TEST(MainLoop, EndsWithThePointerRemoved) {
  ASSERT_EQ(RunGame("mouse 300 100 0\n" + pressExit), 0);
  EXPECT_EQ(mouseDriver.shown, -1);
}

}  // namespace
