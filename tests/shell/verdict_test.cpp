// The solver's worker thread: only the last question is answered, once; a question asked while
// a search runs cancels it; the worker ends at once even in the middle of a long search.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shell/solver_position.h"
#include "shell/verdict.h"

namespace {

// Deal 16 under rule 2 runs the search out of budget, which takes the longest; 21 is winnable
// and 12 lost, both found quickly.
SolverPosition LongSearch() { return PositionFromDeal(16, 2); }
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
  StartVerdictWorker();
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
  StopVerdictWorker();
  EXPECT_FALSE(TakeVerdict(verdict)) << "a cancelled search gives no answer";
}

// Asked again in the same deal, a position is answered from before, with no search; a new deal
// forgets the answers.
TEST(VerdictWorker, AnswersAPositionOfTheDealOnce) {
  StartVerdictWorker();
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
  StopVerdictWorker();
}

TEST(VerdictWorker, WithoutTheWorkerAwaitSearchesHere) {
  AskVerdict(Lost());
  EXPECT_EQ(AwaitVerdict(), Verdict::lost);
  Verdict verdict = Verdict::unknown;
  EXPECT_FALSE(TakeVerdict(verdict));
}

}  // namespace
