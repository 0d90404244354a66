/*
 * Lists the dealing rules that the solver's parameterised tests run under and deals positions for
 * them. SuiteRules continues the numbering of GameRules, so each index stays unique.
 */
#include "solver/suite_rules.h"

#include "game/records.h"
#include "shell/solver_position.h"

std::vector<SuiteRule> GameRules() {
  std::vector<SuiteRule> rules;
  for (int k = 0; k < dealRuleCount; ++k) rules.push_back({SolverRule(k), k, k, "Rule" + std::to_string(k)});
  return rules;
}

std::vector<SuiteRule> SuiteRules() {
  std::vector<SuiteRule> rules = GameRules();
  int next = dealRuleCount;
  rules.push_back({{2, true}, -1, next++, "EverySecondCard"});
  rules.push_back({{3, false}, -1, next++, "EveryThirdCardOnceThrough"});
  return rules;
}

std::string SuiteRuleName(const testing::TestParamInfo<SuiteRule>& info) { return info.param.name; }

std::ostream& operator<<(std::ostream& out, const SuiteRule& r) {
  return out << r.name << " (" << r.rule.turned << " a press, " << (r.rule.unlimitedPasses ? "unlimited passes" : "once through")
             << ")";
}

// PositionFromDeal takes only the game's rule numbers, so a rule of the tests' own borrows the
// deal under rule 0 and replaces its rule and cursor; turning 3 puts the cursor at 3.
SolverPosition DealUnder(uint32_t seed, const SuiteRule& r) {
  if (r.dealRule >= 0) return PositionFromDeal(seed, r.dealRule);
  SolverPosition p = PositionFromDeal(seed, 0);
  p.rule = r.rule;
  p.stockPos = r.rule.turned;
  return p;
}
