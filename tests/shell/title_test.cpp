// The window's title through scripted runs, as the state dump records it: the deal and whether
// it can still be won under the rule in force.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "game/deal.h"
#include "game/records.h"
#include "hosts/script/script.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "shell/solver_position.h"
#include "hosts/native/search.h"
#include "shell/title.h"
#include "shell/verdict.h"
#include "support/page_script.h"
#include "support/reset.h"
#include "support/run.h"
#include "apps/win_script.h"

namespace {

const std::string rest = "mouse 300 100 0\n";
const std::string pressExit = Click(610, 344);
const std::string pressShuffle = Click(550, 344);
const std::string pressReplay = Click(190, 344);
const std::string pressNext = Click(465, 50);

std::string Times(const std::string& lines, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += lines;
  return all;
}

// The settings page's rule buttons "1", "2" and "3" choose rules 0, 1 and 2.
std::string ChooseRule(int rule) {
  return openSettings + Click(514 + 20 * rule, 344) + pressContinue + rest;
}

// The title dumped at the end of the script, run with the settings file's rule.
std::string TitleAfter(const std::string& script, int rule = 2) {
  std::filesystem::path dir = FreshDir("title");
  std::ofstream(dir / "PARVENNA.SAV") << "0 " << rule << " 0\r\n";
  EXPECT_EQ(RunIn(dir, script + "state t.json\n" + pressExit), 0);
  return nlohmann::json::parse(FileBytes(dir / "t.json"))["title"];
}

struct Case {
  const char* name;
  std::string script;
  int rule;
  std::string title;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(TitleAfter(c.script, c.rule), c.title) << c.name;
}

std::vector<Case> AfterADeal() {
  return {
      {"before start-up", "seed 5\n", 2, "Parvenna"},
      {"winnable", "seed 5\n" + rest, 2, "Parvenna — deal 5 — can still be won"},
      {"lost from the start", "seed 12\n" + rest, 2, "Parvenna — deal 12 — cannot be won"},
      {"shuffle", "seed 12\n" + rest + "seed 9\n" + pressShuffle + rest, 2,
       "Parvenna — deal 9 — can still be won"},
      {"replay", "seed 12\n" + rest + "seed 9\n" + pressReplay + rest, 2,
       "Parvenna — deal 12 — cannot be won"},
      {"one pass", "seed 21\n" + rest, 1, "Parvenna — deal 21 — can still be won"},
  };
}

// Through the deck once, deal 21 stays winnable for five turns of the stock and no longer.
std::vector<Case> AfterAMoveThatLosesTheDeal() {
  return {
      {"five turns", "seed 21\n" + rest + Times(pressNext, 5), 1,
       "Parvenna — deal 21 — can still be won"},
      {"six turns", "seed 21\n" + rest + Times(pressNext, 6), 1,
       "Parvenna — deal 21 — cannot be won any more"},
      {"and on", "seed 21\n" + rest + Times(pressNext, 9), 1,
       "Parvenna — deal 21 — cannot be won any more"},
  };
}

std::vector<Case> AfterARuleChange() {
  return {
      {"to one pass", "seed 5\n" + rest + ChooseRule(1), 2, "Parvenna — deal 5 — cannot be won"},
      {"to unlimited", "seed 12\n" + rest + ChooseRule(0), 2,
       "Parvenna — deal 12 — can still be won"},
      {"lost by turns, then unlimited", "seed 21\n" + rest + Times(pressNext, 6) + ChooseRule(0),
       1, "Parvenna — deal 21 — can still be won"},
      {"and back", "seed 21\n" + rest + Times(pressNext, 6) + ChooseRule(0) + ChooseRule(1), 1,
       "Parvenna — deal 21 — cannot be won any more"},
  };
}

TEST(Title, AfterADeal) { Check(AfterADeal()); }
TEST(Title, AfterAMoveThatLosesTheDeal) { Check(AfterAMoveThatLosesTheDeal()); }
TEST(Title, AfterARuleChange) { Check(AfterARuleChange()); }

// The window's worker answers while the run goes on; the dump waits for the last answer.
TEST(Title, TheSameWithTheWorker) {
  StartSearchWorker();
  Check(AfterADeal());
  Check(AfterAMoveThatLosesTheDeal());
  Check(AfterARuleChange());
  StopSearchWorker();
}

TEST(Title, NamesTheDealAskedFor) {
  SetFirstDeal(1234567);
  EXPECT_EQ(TitleAfter("seed 5\n" + rest), "Parvenna — deal 1234567 — can still be won");
}

// The script's clock gives one seed again and again, so the deals refused are the seeds after it
// in turn: under rule 2 deal 12 is lost and 13 winnable; 14, 15 and 16 are lost and 17
// winnable. Through the deck once, 15 to 20 are lost and 21 winnable.
TEST(Title, WinnableDealsOnly) {
  char option[] = "--winnable";
  char* argv[] = {option, option};
  Options options;
  std::string error;
  ASSERT_TRUE(ParseOptions(2, argv, options, error)) << error;
  ASSERT_TRUE(options.winnable);
  SetWinnableOnly(true);
  Check({
      {"start-up", "seed 12\n" + rest, 2, "Parvenna — deal 13 — can still be won"},
      {"shuffle", "seed 12\n" + rest + "seed 14\n" + pressShuffle + rest, 2,
       "Parvenna — deal 17 — can still be won"},
      {"replay", "seed 12\n" + rest + Times(pressNext, 2) + "seed 14\n" + pressReplay + rest, 2,
       "Parvenna — deal 13 — can still be won"},
      {"rule in force", "seed 15\n" + rest, 1, "Parvenna — deal 21 — can still be won"},
  });
  SetFirstDeal(12);
  EXPECT_EQ(TitleAfter("seed 15\n" + rest), "Parvenna — deal 12 — cannot be won")
      << "the deal asked for comes first";
  SetWinnableOnly(false);
  EXPECT_EQ(TitleAfter("seed 12\n" + rest), "Parvenna — deal 12 — cannot be won");
}

// The found line played through, before its last press on EXIT.
TEST(Title, SaysWhenTheDealIsWon) {
  SolveResult r = Solve(PositionFromDeal(1, 0), 100'000);
  ASSERT_EQ(r.verdict, Verdict::winnable);
  std::string script = WinningScript(1, 0, r.line);
  std::string played = script.substr(0, script.rfind("mouse", script.rfind("mouse") - 1));
  EXPECT_EQ(TitleAfter(played, 0), "Parvenna — deal 1 — won");
}

TEST(Title, SaysWhenTheSearchRanOutOfBudget) {
  uint64_t budget = verdictBudget;
  verdictBudget = 10;
  std::string title = TitleAfter("seed 5\n" + rest);
  verdictBudget = budget;
  EXPECT_EQ(title, "Parvenna — deal 5 — can't tell");
}

// The window's worker thinks on past the budget before the title says it cannot tell.
TEST(Title, WithTheWorkerThinksOnPastTheBudget) {
  uint64_t budget = verdictBudget;
  verdictBudget = 100;
  StartSearchWorker();
  std::string title = TitleAfter("seed 5\n" + rest);
  StopSearchWorker();
  verdictBudget = budget;
  EXPECT_EQ(title, "Parvenna — deal 5 — can still be won");
}

// Back at a position answered before, the answer is there at once: the title, the same as before
// the move, is not set again, nor to the deal alone in between.
TEST(Title, SetOnlyWhenItChanges) {
  ResetGame();
  StartSearchWorker();
  TitleNoDeal();
  dealRule = dealEveryThird;
  randSeed = 5;
  Shuffle();
  Deal();
  NoteDeal(5);
  SettleTitle();
  const std::string won = "Parvenna — deal 5 — can still be won";
  EXPECT_EQ(scriptTitle, won);
  int16_t dealt = stockPos;
  stockPos = static_cast<int16_t>(dealt + 3);
  SettleTitle();
  stockPos = dealt;
  int sets = scriptTitleSets;
  UpdateTitle();
  EXPECT_EQ(scriptTitleSets, sets);
  EXPECT_EQ(scriptTitle, won);
  StopSearchWorker();
  ResetGame();
}

}  // namespace
