// The game kept as text: what play leaves read back exactly over a fresh deal, and any text that
// is not this build's or not a board play can reach refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "apps/win_script.h"
#include "game/deal.h"
#include "game/records.h"
#include "shell/kept_game.h"
#include "shell/solver_position.h"
#include "support/page_script.h"
#include "support/reset.h"
#include "support/run.h"

namespace {

// One poll with no button down.
const std::string rest = "mouse 300 100 0\n";

std::string Times(const std::string& lines, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += lines;
  return all;
}

// The text of the records a script leaves, run under the rule, with the hand empty.
std::string TextAfter(uint32_t seed, const std::string& script, int rule) {
  std::filesystem::path dir = FreshDir("kept");
  // The settings file must be there before the run, which takes the rule from its second number.
  std::ofstream(dir / "PARVENNA.SAV") << "0 " << rule << " 0\r\n";
  RunIn(dir, "seed " + std::to_string(seed) + "\n" + script);
  EXPECT_EQ(dragCount, 0);
  return KeptGameText(GameNow(seed));
}

// Read back over a fresh deal, as the main loop does, the records are those the text was made of.
void ExpectReadBack(const std::string& name, uint32_t seed, const std::string& script, int rule) {
  // The run leaves its game in the program's global records, so the copies of it are taken here,
  // before ResetGame clears them.
  std::string text = TextAfter(seed, script, rule);
  KeptGame played = GameNow(seed);
  CardInfo playedDeck[53];
  std::memcpy(playedDeck, deck, sizeof deck);
  ResetGame();
  KeptGame game;
  ASSERT_TRUE(ReadKeptGame(text, game)) << name << ": " << text;
  EXPECT_EQ(game.seed, seed) << name;
  // The rule and the seed are set before Shuffle and Deal, so that the fresh deal is the kept
  // game's own. PutKeptGame comes last because it lays the kept state over that deal; dealing
  // after it would undo the play.
  dealRule = game.rule;
  randSeed = game.seed;
  Shuffle();
  Deal();
  PutKeptGame(game);
  KeptGame read = GameNow(seed);
  // memcmp compares every byte of the two structs, padding included, so this is stricter than a
  // comparison by fields. The deck is a separate global and gets its own check.
  EXPECT_EQ(std::memcmp(&read, &played, sizeof read), 0) << name;
  EXPECT_EQ(std::memcmp(deck, playedDeck, sizeof deck), 0) << name;
  EXPECT_EQ(KeptGameText(GameNow(seed)), text) << name;
}

TEST(KeptGame, WhatPlayLeavesReadsBackExactly) {
  // Deal 6: the 8 of diamonds of column 1 onto the 9 of spades of column 3, the ace of hearts home.
  const std::string moves = "mouse 23 20 0\nmouse 23 20 1\nmouse 133 56 1\nmouse 133 56 0\n" +
                            Click(298, 80, 2) + rest;
  // Eleven clicks, or 31 in the cases that add 20. The stock has 24 cards, so at one card a click
  // 31 go past its end, and 11 do not.
  const std::string turns = rest + Times(Click(465, 50), 11);
  struct Case {
    std::string name;
    uint32_t seed;
    std::string script;
    int rule;
  } cases[] = {
      {"dealt", 6, rest, 2},
      {"a run carried, an ace home", 6, moves, 2},
      {"turned through once and on, one card at a time", 5, turns + Times(Click(465, 50), 20), 0},
      {"turned to the end, once through", 5, turns + Times(Click(465, 50), 20), 1},
      {"every third card", 5, turns, 2},
      {"the waste card taken and laid back", 5, rest + Click(465, 50) + "mouse 523 45 1\n"
                                                "mouse 530 60 1\nmouse 523 45 0\n" + rest, 0},
      {"the counters shown, a hint asked", 6, moves + Click(30, 344) + Click(293, 344) + rest, 2},
  };
  for (const Case& c : cases) ExpectReadBack(c.name, c.seed, c.script, c.rule);
}

// Halfway through a found win: foundations part-filled, columns turned over.
TEST(KeptGame, AWinHalfPlayedReadsBack) {
  SolveResult r = Solve(PositionFromDeal(1, 0), 100'000);
  // The test stops here without a win, since the script below is built from the solver's line.
  ASSERT_EQ(r.verdict, Verdict::winnable);
  std::string script = WinningScript(1, 0, r.line);
  // TextAfter writes a seed line itself, so the first line of the winning script is dropped.
  script = script.substr(script.find('\n') + 1);  // its own seed line
  for (size_t cut : {script.size() / 3, script.size() / 2, script.size() * 4 / 5}) {
    // A cut can fall in the middle of a line or of a carry. The search goes on to the next line
    // ending in button 0, and release + 3 keeps its space, digit and newline, so the script stops
    // after a release with the hand empty.
    size_t release = script.find(" 0\n", cut);
    ASSERT_NE(release, std::string::npos);
    ExpectReadBack("cut at " + std::to_string(cut), 1, script.substr(0, release + 3) + rest, 0);
  }
}

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& t : tokens) text += (text.empty() ? "" : " ") + t;
  return text;
}

// Where things lie among the text's numbers.
constexpr size_t ruleAt = 2, cursorAt = 3, passesAt = 4, stockAt = 7;
// The stock takes 53 numbers, its count and the places after it, so pile 1 starts at 7 + 53 = 60.
// Each pile takes 62: a pair at its head, the second of them the count, then a card and its face
// for each slot. Slots count from 1, so SlotAt(1, 1) is 62 and SlotAt(2, 1) is 122 + 2 = 124.
constexpr size_t PileAt(int p) { return stockAt + 53 + 62 * (p - 1); }
constexpr size_t SlotAt(int p, int j) { return PileAt(p) + 2 * j; }

TEST(KeptGame, ATextPlayCouldNotLeaveIsRefused) {
  const std::string moves = "mouse 23 20 0\nmouse 23 20 1\nmouse 133 56 1\nmouse 133 56 0\n" +
                            Click(298, 80, 2) + rest;
  const std::vector<std::string> good = Tokens(TextAfter(6, moves, 2));
  ResetGame();
  KeptGame game;
  // The text taken apart and joined again must still be accepted, or the refusals below would
  // prove nothing about the one change each case makes.
  ASSERT_TRUE(ReadKeptGame(Joined(good), game));
  // Works on a copy, so each case differs from the good text in a single place.
  auto with = [&](size_t at, const std::string& value) {
    std::vector<std::string> t = good;
    t[at] = value;
    return Joined(t);
  };
  std::vector<std::string> shorter(good.begin(), good.end() - 1);
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"nothing", ""},
      {"an older build's", with(0, "parvenna-game-0")},
      {"cut short", Joined(shorter)},
      {"a number more", Joined(good) + " 0"},
      {"another deal's seed", with(1, "7")},
      {"a seed past 32 bits", with(1, "4294967296")},
      {"no such rule", with(ruleAt, "3")},
      {"the cursor past the stock", with(cursorAt, "25")},
      {"passes below none", with(passesAt, "-1")},
      {"a plus sign", with(passesAt, "+1")},
      {"not a number", with(passesAt, "1x")},
      {"a card missing from the stock", with(stockAt + 1, "0")},
      {"the stock's count wrong", with(stockAt, "23")},
      {"a card twice", with(SlotAt(2, 1), good[SlotAt(1, 1)])},
      {"a face-down card on top", with(SlotAt(2, 2) + 1, "2")},
      {"a face-up card under the run", with(SlotAt(4, 1) + 1, "1")},
      {"a column past its slots", with(PileAt(4) + 1, "31")},
      {"a foundation with a count", with(PileAt(8) + 1, "1")},
      {"a foundation with a card it lacks", with(PileAt(9), "1")},
      {"a card beyond the deck", with(SlotAt(7, 7), "53")},
      {"a face that is none", with(SlotAt(7, 7) + 1, "3")},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadKeptGame(c.text, game)) << c.name;
}

}  // namespace
