/*
 * Checks self-play and the win banner on deals found by playing them. PlaySelf plays a seed
 * directly with Hint and NextCard and notes each step as a mouse gesture. The tests then run the
 * same seed through the main loop, either resting the pointer on SELF or replaying the gestures,
 * and look at the flags and the screen left behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/records.h"
#include "game/stock.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"
#include "play/drag.h"
#include "play/hint.h"
#include "play/session.h"
#include "shell/main_loop.h"
#include "support/board.h"

namespace {

// How self-play ends on a deal, with the game it plays as gestures a player could make instead.
struct SelfGame {
  // Endless is a game with the stock used up and no hint left: idle stays 0, which is never above
  // 2 * 0, so the passes would go on for ever.
  enum { Won, Stopped, Endless } end;
  std::vector<std::string> gestures;
};

struct Counts {
  int16_t count[12];
  int16_t left;
};

Counts Take() {
  Counts counts{};
  // Columns 1 to 7 are measured by their cards, foundations 8 to 11 by firstUp, which grows when a
  // card goes home.
  for (int p = 1; p <= 11; ++p) counts.count[p] = p <= 7 ? piles[p].count : piles[p].firstUp;
  counts.left = stock[0];
  return counts;
}

// The gesture that makes the move a hint has just made.
std::string GestureFor(const Counts& before) {
  // Foundations come first: a card going home makes no column longer, and the search for the
  // longer column below has no bound of its own.
  for (int f = 8; f <= 11; ++f) {
    if (piles[f].firstUp > before.count[f]) return Left(55 * (f - 1) + 30, 205);
  }
  int to = 1;
  while (piles[to].count <= before.count[to]) ++to;
  // A card from the waste makes no column shorter, so this must return before the search for the
  // shorter one.
  if (stock[0] < before.left) return DragTo(510, 50, 55 * to - 20, 20);
  int from = 1;
  while (piles[from].count >= before.count[from]) ++from;
  return DragTo(55 * from - 20, 20, 55 * to - 20, 20);
}

// Self-play's passes, made here with the game's own procedures.
SelfGame PlaySelf(uint32_t seed) {
  LookAtDeal(seed);
  AllocateDragImages();
  std::string error;
  // The button stays up for a million polls, so a wait for its release in NextCard ends at once.
  ScriptLoad(ScriptText("mouse 300 300 0 1000000\n"), false, error);
  scriptPollHook = nullptr;
  SelfGame game{SelfGame::Stopped, {}};
  for (int idle = 0; !gameWon;) {
    bool found = true;
    while (found) {
      // Taken afresh before each hint, because GestureFor finds the move by comparing the counts.
      Counts before = Take();
      Hint(true, found);
      if (!found) break;
      game.gestures.push_back(GestureFor(before));
      idle = 0;
    }
    if (gameWon) break;
    if (stock[0] == 0 && idle == 0) return {SelfGame::Endless, game.gestures};
    if (stock[0] > 0) {
      NextCard();
      game.gestures.push_back(Left(460, 50));
      ++idle;
    }
    // Two presses for each card left may pass without a move: with 5 cards the game stops at the
    // 11th press in a row.
    if (idle > 2 * stock[0]) return game;
  }
  game.end = SelfGame::Won;
  return game;
}

uint32_t FirstSeedEnding(int end) {
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    if (PlaySelf(seed).end == end) return seed;
  }
  // No seed found; the search starts at 1, so 0 cannot be mistaken for a deal.
  return 0;
}

uint32_t WinningSeed() {
  // Searched once and shared, as each seed tried costs a whole game.
  static uint32_t seed = FirstSeedEnding(SelfGame::Won);
  return seed;
}

std::string Joined(const std::vector<std::string>& gestures) {
  std::string all;
  for (const std::string& g : gestures) all += g;
  return all;
}

const std::string pressSelf = Mouse(selfX, buttonY, 1) + Mouse(selfX, buttonY, 0);

// A won game leaves the tableau bare, so it shows the banner's texts and nothing else.
int PixelsOffBanner(const char* title, bool helpLine) {
  // The played screen is set aside while the expected texts are drawn on a blank one, and put back
  // afterwards so that a second title can be compared with the same picture.
  static uint8_t played[screenHeight][screenWidth];
  std::memcpy(played, screen, sizeof screen);
  std::memset(screen, 0, sizeof screen);
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(GothicFont, HorizDir, 7);
  SetColor(11);
  OutTextXY(200, 200, title);
  if (helpLine) {
    SetTextStyle(DefaultFont, HorizDir, 2);
    SetColor(4);
    OutTextXY(200, 280, "(With MY help!)");
  }
  int off = 0;
  // The area ends above the buttons, which start at y 336, and left of the foundations.
  for (int y = 0; y < 336; ++y) {
    for (int x = 0; x < 385; ++x) off += screen[y][x] != played[y][x];
  }
  std::memcpy(screen, played, sizeof screen);
  return off;
}

TEST(PlaySelf, SelfPlayWinsAndClaimsTheWin) {
  ASSERT_NE(WinningSeed(), 0u);
  ASSERT_EQ(RunChecked(Seed(WinningSeed()) + pressSelf + Mouse(selfX, buttonY, 0, 3000)), 3)
      << runFault;
  EXPECT_TRUE(winShown);
  EXPECT_FALSE(selfPlay);
  EXPECT_EQ(PixelsOffBanner(" I Won!", false), 0);
  // The other title must differ, or the match above would prove nothing.
  EXPECT_GT(PixelsOffBanner("You Won!", false), 0);
}

TEST(PlaySelf, APlayerWinByMouse) {
  SelfGame game = PlaySelf(WinningSeed());
  ASSERT_EQ(game.end, SelfGame::Won);
  ASSERT_EQ(RunChecked(Seed(WinningSeed()) + Joined(game.gestures) + Mouse(300, 300, 0)), 3)
      << runFault;
  EXPECT_TRUE(winShown);
  EXPECT_FALSE(hintUsed);
  EXPECT_EQ(PixelsOffBanner("You Won!", false), 0);
}

TEST(PlaySelf, AWinWithAHintSaysSo) {
  SelfGame game = PlaySelf(WinningSeed());
  // Only the first gesture becomes a press on HINT; the rest still fit only if the hint makes the
  // same move.
  game.gestures[0] = Mouse(hintX, buttonY, 1) + Mouse(hintX, buttonY, 0, 2);
  ASSERT_EQ(RunChecked(Seed(WinningSeed()) + Joined(game.gestures) + Mouse(300, 300, 0)), 3)
      << runFault;
  EXPECT_TRUE(winShown);
  EXPECT_EQ(PixelsOffBanner("You Won!", true), 0);
}

TEST(PlaySelf, StopsWhenTurnsBringNothing) {
  uint32_t seed = FirstSeedEnding(SelfGame::Stopped);
  ASSERT_NE(seed, 0u);
  ASSERT_EQ(RunChecked(Seed(seed) + pressSelf + Mouse(selfX, buttonY, 0, 3000)), 3) << runFault;
  EXPECT_FALSE(selfPlay);
  EXPECT_EQ(selfIdle, 0);
  EXPECT_FALSE(winShown);
  // So self-play ended by itself and not because the pointer left the button.
  EXPECT_EQ(mouseDriver.x, selfX) << "the pointer stayed on SELF";
  EXPECT_EQ(scriptBeeps, 0);
}

TEST(PlaySelf, GoesOnOnlyWhileThePointerRestsOnSelf) {
  struct Case {
    int x, y;
    bool goesOn;
  };
  // The first two cases are opposite corners of SELF, both inside; the others lie one pixel above,
  // left and right of it.
  for (Case c : {Case{224, 336, true}, Case{265, 349, true}, Case{243, 335, false},
                 Case{223, 343, false}, Case{266, 343, false}}) {
    ASSERT_EQ(RunChecked(Seed(1) + pressSelf + Mouse(c.x, c.y, 0, 20)), 3) << runFault;
    EXPECT_EQ(selfPlay, c.goesOn) << c.x << "," << c.y;
  }
}

// A left press at y 336 on SELF is a board press, so it can pick cards up while self-play runs.
TEST(PlaySelf, MakesNoMoveWhileCardsAreInHand) {
  std::string press = Mouse(240, 336, 1, 3) + Mouse(240, 336, 0, 3);
  int pickUps = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    ASSERT_EQ(RunChecked(Seed(seed) + pressSelf + press), 3) << "seed " << seed << ": " << runFault;
    pickUps += mostHeld > 0;
  }
  // Without a single pick-up the runs would never have met the situation under test.
  EXPECT_GT(pickUps, 0) << "no press came between two self-play passes";
}

}  // namespace
