// The solver's worker thread: only the last question is answered, once; a question asked while
// a search runs cancels it; the worker ends at once even in the middle of a long search. It thinks
// on past the budget when asked to, and answers at once what the deal's answers tell.
#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "hosts/native/search.h"
#include "support/page_script.h"
#include "shell/known_verdicts.h"
#include "shell/solver_position.h"
#include "shell/verdict.h"
#include "solver/deep.h"
#include "support/run.h"
#include "apps/win_script.h"

namespace {

// Deal 161 under rule 2 runs the search out of budget, which takes the longest; 21 is winnable
// and 12 lost, both found quickly.
SolverPosition LongSearch() { return PositionFromDeal(161, 2); }
SolverPosition Winnable() { return PositionFromDeal(21, 2); }
SolverPosition Lost() { return PositionFromDeal(12, 2); }

bool TakeWithin(int seconds, Verdict& verdict) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (TakeVerdict(verdict)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(VerdictWorker, AnswersTheLastQuestionOnce) {
  Verdict verdict = Verdict::unknown;
  EXPECT_FALSE(TakeVerdict(verdict)) << "no worker: nothing is searched in the background";
  StartSearchWorker();
  struct Case {
    const char* name;
    SolverPosition after;
    Verdict answer;
  } cases[] = {{"winnable", Winnable(), Verdict::winnable}, {"lost", Lost(), Verdict::lost}};
  for (const Case& c : cases) {
    AskVerdict(LongSearch());
    AskVerdict(c.after);
    ASSERT_TRUE(TakeWithin(30, verdict)) << c.name;
    EXPECT_EQ(verdict, c.answer) << c.name;
    EXPECT_FALSE(TakeVerdict(verdict)) << c.name << ": taken once";
  }
  AskVerdict(Winnable());
  EXPECT_EQ(AwaitVerdict(), Verdict::winnable);
  AskVerdict(LongSearch());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  StopSearchWorker();
  EXPECT_FALSE(TakeVerdict(verdict)) << "a cancelled search gives no answer";
}

// Asked again in the same deal, a position is answered from before, with no search; a new deal
// forgets the answers.
TEST(VerdictWorker, AnswersAPositionOfTheDealOnce) {
  StartSearchWorker();
  ForgetVerdicts();
  AskVerdict(LongSearch());
  Verdict verdict = AwaitVerdict();
  AskVerdict(Winnable());
  EXPECT_EQ(AwaitVerdict(), Verdict::winnable);
  AskVerdict(LongSearch());
  Verdict again = Verdict::lost;
  EXPECT_TRUE(TakeVerdict(again)) << "answered at once";
  EXPECT_EQ(again, verdict);
  ForgetVerdicts();
  AskVerdict(LongSearch());
  EXPECT_FALSE(TakeVerdict(again)) << "searched again after a new deal";
  StopSearchWorker();
}

// A search cancelled by a question answered at once gives neither that question nor its own
// an answer.
TEST(VerdictWorker, ASearchOvertakenByAKnownAnswerLeavesNoAnswer) {
  StartSearchWorker();
  ForgetVerdicts();
  AskVerdict(Winnable());
  ASSERT_EQ(AwaitVerdict(), Verdict::winnable);
  AskVerdict(LongSearch());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  AskVerdict(Winnable());
  Verdict verdict = Verdict::unknown;
  EXPECT_TRUE(TakeVerdict(verdict)) << "answered at once";
  EXPECT_EQ(verdict, Verdict::winnable);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(TakeVerdict(verdict)) << "the cancelled search answers nothing";
  AskVerdict(LongSearch());
  EXPECT_FALSE(TakeVerdict(verdict)) << "searched again, not taken from the cancelled search";
  StopSearchWorker();
}

TEST(VerdictWorker, WithoutTheWorkerAwaitSearchesHere) {
  AskVerdict(Lost());
  EXPECT_EQ(AwaitVerdict(), Verdict::lost);
  Verdict verdict = Verdict::unknown;
  EXPECT_FALSE(TakeVerdict(verdict));
}

// Deal 5 is won in about 2,600 positions and deal 19 lost in about 600: both out of a budget of
// 100, both decided by thinking on, unless the deep limit is the budget itself. The search within
// the budget runs at the window's own priority, and only thinking on in the idle class.
TEST(VerdictWorker, ThinksOnPastTheBudgetUpToTheDeepLimit) {
  struct Case {
    const char* name;
    uint32_t deal;
    uint64_t budget;
    bool thinkOn;
    uint64_t deepLimit;
    Verdict answer;
    bool idle;  // answered by thinking on
  } cases[] = {
      {"winnable, thinking on", 5, 100, true, solverDeepLimit, Verdict::winnable, true},
      {"lost, thinking on", 19, 100, true, solverDeepLimit, Verdict::lost, true},
      {"winnable, within the budget", 5, 100, false, solverDeepLimit, Verdict::unknown, false},
      {"lost, deep limit reached", 19, 100, true, 100, Verdict::unknown, false},
      {"decided within the budget", 5, verdictBudget, true, solverDeepLimit, Verdict::winnable,
       false},
  };
  int own = sched_getscheduler(0);
  StartSearchWorker();
  for (const Case& c : cases) {
    ForgetVerdicts();
    verdictDeepLimit = c.deepLimit;
    AskVerdict(PositionFromDeal(c.deal, 2), c.budget, c.thinkOn);
    EXPECT_EQ(AwaitVerdict(), c.answer) << c.name;
    EXPECT_EQ(SearchWorkerPolicy(), c.idle ? SCHED_IDLE : own) << c.name;
  }
  verdictDeepLimit = solverDeepLimit;
  StopSearchWorker();
}

// The records after the first moves of the script that plays a found line.
SolverPosition AfterMoves(const std::string& script, int moves) {
  size_t cut = script.find("\n# ");  // the deal's own steps come first
  for (int m = 0; m <= moves && cut != std::string::npos; ++m) cut = script.find("\n# ", cut + 1);
  EXPECT_EQ(RunIn(FreshDir("line"), script.substr(0, cut + 1) + "mouse 610 344 1\nmouse 610 344 0\n"), 0);
  return PositionFromRecords();
}

// Played as the line goes, each position is answered from the line at once, where a search of
// one position could not decide.
TEST(VerdictWorker, AnswersAPositionOnAFoundLineAtOnce) {
  SolverPosition start = PositionFromDeal(21, 2);
  SolveResult found = Solve(start, verdictBudget);
  ASSERT_EQ(found.verdict, Verdict::winnable);
  std::string script = WinningScript(21, 2, found.line);
  std::vector<SolverPosition> played;
  for (int moves : {1, 2, 10, 40}) played.push_back(AfterMoves(script, moves));
  StartSearchWorker();
  ForgetVerdicts();
  AskVerdict(start);
  ASSERT_EQ(AwaitVerdict(), Verdict::winnable);
  for (size_t i = 0; i < played.size(); ++i) {
    AskVerdict(played[i], 1);
    Verdict verdict = Verdict::unknown;
    EXPECT_TRUE(TakeVerdict(verdict)) << "position " << i << " answered at once";
    EXPECT_EQ(verdict, Verdict::winnable) << "position " << i;
  }
  StopSearchWorker();
}

// The deal under the rule, with the stock turned so many times by NEXT.
SolverPosition AfterTurns(uint32_t deal, int rule, int turns) {
  std::filesystem::path dir = FreshDir("turns");
  std::ofstream(dir / "PARVENNA.SAV") << "0 " << rule << " 0\r\n";
  std::string script = "seed " + std::to_string(deal) + "\nmouse 300 100 0\n";
  for (int t = 0; t < turns; ++t) script += Click(465, 50);
  EXPECT_EQ(RunIn(dir, script + Click(610, 344)), 0);
  return PositionFromRecords();
}

// Under unlimited passes the stock comes round to every card turned (one at a time) or to those
// every third card shows; through the deck once, turns lead only on. A position answered at one
// turn tells the same answer where turns lead to it (winnable) or from it (lost).
TEST(VerdictWorker, AnswersAtOnceWhereStockTurnsComeRound) {
  struct Case {
    const char* name;
    uint32_t deal;
    int rule;
    int answeredAt, askedAt;  // turns
    bool atOnce;
    Verdict answer;
  } cases[] = {
      {"one at a time, turned on", 21, 0, 0, 7, true, Verdict::winnable},
      {"one at a time, round again", 21, 0, 7, 2, true, Verdict::winnable},
      {"every third, lost", 12, 2, 0, 9, true, Verdict::lost},
      {"every third, round again", 21, 2, 6, 3, true, Verdict::winnable},
      {"once through, lost further on", 21, 1, 6, 9, true, Verdict::lost},
      {"once through, won before", 21, 1, 0, 6, false, Verdict::lost},
  };
  for (const Case& c : cases) {
    SolverPosition answered = AfterTurns(c.deal, c.rule, c.answeredAt);
    SolverPosition asked = AfterTurns(c.deal, c.rule, c.askedAt);
    StartSearchWorker();
    ForgetVerdicts();
    AskVerdict(answered);
    Verdict first = AwaitVerdict();
    uint64_t budget = c.atOnce ? 1 : verdictBudget;
    // Whether the deal's answers tell it, asked directly: a search may also answer before the
    // next look, so only a told answer is checked to come at once.
    Verdict told = Verdict::unknown;
    EXPECT_EQ(RecallVerdict(asked, budget, told), c.atOnce) << c.name;
    AskVerdict(asked, budget);
    Verdict verdict = Verdict::unknown;
    bool atOnce = TakeVerdict(verdict);
    EXPECT_TRUE(atOnce || !c.atOnce) << c.name << " answered at once";
    if (!atOnce) verdict = AwaitVerdict();
    EXPECT_EQ(verdict, c.answer) << c.name << " (answered " << static_cast<int>(first) << " before)";
    StopSearchWorker();
  }
}

}  // namespace
