// The dealing rules the solver's suites run under: every rule of the game's count, and rules only
// these tests have, so that a rule added to the game is searched by every suite and one the
// solver would get wrong fails them. Used by the solver tests' value-parameterised suites.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "solver/solver.h"

struct SuiteRule {
  SolverStockRule rule;
  int dealRule;  // the game's number for it, or -1 for a rule only the tests have
  int index;     // its place in the list, for seeds of its own
  std::string name;
};

// The game's rules, then the tests' own.
std::vector<SuiteRule> SuiteRules();
// The game's alone, for what is played through the game.
std::vector<SuiteRule> GameRules();
std::string SuiteRuleName(const testing::TestParamInfo<SuiteRule>& info);
std::ostream& operator<<(std::ostream& out, const SuiteRule& r);

// Shuffle's deal of this seed under the rule, the deal's first press made.
SolverPosition DealUnder(uint32_t seed, const SuiteRule& r);
