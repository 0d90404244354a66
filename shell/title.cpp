#include "shell/title.h"

#include <cstring>
#include <string>

#include "game/records.h"
#include "pc/host.h"
#include "shell/solver_position.h"
#include "shell/verdict.h"

namespace {

// What a position is made of, to see that it changed.
struct Records {
  Pile piles[lastFoundation + 1];
  int16_t stock[53];
  int16_t stockPos, passCount, dealRule;
};

// What the solver is working on for the title.
enum class Step { done, position, start };

bool dealt = false;
uint32_t deal = 0;
Records noted;          // the position the title is about
Records dealtRecords;   // the position the deal started from
SolverPosition start;   // the same for the solver
Step step = Step::done;
Verdict positionVerdict = Verdict::unknown;
// Whether the deal's start can be won under each rule, once known. A lost position of a deal
// whose start could be won was winnable earlier, since a lost position leads only to lost ones.
bool startKnown[dealRuleCount];
Verdict startVerdict[dealRuleCount];

void Snap(Records& records) {
  std::memset(&records, 0, sizeof records);
  std::memcpy(records.piles, piles, sizeof piles);
  std::memcpy(records.stock, stock, sizeof stock);
  records.stockPos = stockPos;
  records.passCount = passCount;
  records.dealRule = dealRule;
}

// The position noted is the deal's start, under whichever rule is in force now.
bool NotedIsStart() {
  Records asDealt = dealtRecords;
  asDealt.dealRule = noted.dealRule;
  return std::memcmp(&asDealt, &noted, sizeof noted) == 0;
}

bool AllHome() {
  for (int f = firstFoundation; f <= lastFoundation; ++f) {
    if (noted.piles[f].firstUp != fullFoundation) return false;
  }
  return true;
}

std::string Standing() {
  if (AllHome()) return "won";
  if (positionVerdict == Verdict::winnable) return "can still be won";
  if (positionVerdict == Verdict::unknown) return "can't tell";
  int rule = noted.dealRule;
  bool couldWin = startKnown[rule] && startVerdict[rule] == Verdict::winnable;
  return couldWin ? "cannot be won any more" : "cannot be won";
}

std::string shown;  // the title as last set

// While a search runs the title names the deal alone. A title is set only when it changes.
void Show(bool withStanding) {
  std::string title = "Parvenna \u2014 deal " + std::to_string(deal);
  if (withStanding) title += " \u2014 " + Standing();
  if (title == shown) return;
  shown = title;
  HostSetTitle(title);
}

// The title shows the deal alone only once the answer is not there at once.
void Restart() {
  Snap(noted);
  step = Step::position;
  AskVerdict(PositionFromRecords(), verdictBudget, true);
}

void Answer(Verdict verdict) {
  int rule = noted.dealRule;
  if (step == Step::start || NotedIsStart()) {
    startKnown[rule] = true;
    startVerdict[rule] = verdict;
  }
  if (step == Step::position) {
    positionVerdict = verdict;
    if (verdict == Verdict::lost && !startKnown[rule]) {
      step = Step::start;
      SolverPosition startUnderRule = start;
      startUnderRule.rule = SolverRule(rule);
      AskVerdict(startUnderRule, verdictBudget, true);
      return;
    }
  }
  step = Step::done;
  Show(true);
}

bool PositionChanged() {
  if (!dealt || dragCount != 0) return false;
  Records now;
  Snap(now);
  return std::memcmp(&now, &noted, sizeof now) != 0;
}

}  // namespace

void TitleNoDeal() {
  dealt = false;
  step = Step::done;
  shown = "Parvenna";
  HostSetTitle(shown);
}

void NoteDeal(uint32_t seed) {
  dealt = true;
  deal = seed;
  HostSetDeal(seed);
  Snap(dealtRecords);
  start = PositionFromRecords();
  ForgetVerdicts();
  for (bool& known : startKnown) known = false;
  Restart();
}

void UpdateTitle() {
  if (PositionChanged()) Restart();
  Verdict verdict;
  if (step != Step::done && TakeVerdict(verdict)) Answer(verdict);
  if (step != Step::done) Show(false);
}

void SettleTitle() {
  if (PositionChanged()) Restart();
  while (step != Step::done) Answer(AwaitVerdict());
}
