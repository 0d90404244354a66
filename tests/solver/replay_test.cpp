// Found wins played through the game itself: the --script line of each ends with the game won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "shell/solver_position.h"
#include "solver/solver.h"
#include "solver/suite_rules.h"
#include "support/run.h"
#include "apps/win_script.h"

namespace {

// A folder of this run's own: other builds and worktrees run the same test at the same time.
std::filesystem::path OwnDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "parvenna-replay-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return FreshDir("replay");
  return pattern;
}

// The script's last two lines press EXIT; the state is dumped just before.
nlohmann::json StateAtTheEnd(const std::string& script) {
  std::filesystem::path dir = OwnDir();
  size_t exitPress = script.rfind("mouse", script.rfind("mouse") - 1);
  std::string withDump = script.substr(0, exitPress) + "state end.json\n" + script.substr(exitPress);
  EXPECT_EQ(RunIn(dir, withDump), 0);
  std::ifstream in(dir / "end.json");
  std::ostringstream text;
  text << in.rdbuf();
  std::filesystem::remove_all(dir);
  return nlohmann::json::parse(text.str());
}

class SolverReplay : public testing::TestWithParam<SuiteRule> {};

// The first dozen deals that the solver finds a win for quickly.
TEST_P(SolverReplay, FoundWinsWinTheGame) {
  int rule = GetParam().dealRule;
  int replayed = 0;
  for (uint32_t seed = 1; replayed < 12 && seed < 1500; ++seed) {
    SolveResult r = Solve(PositionFromDeal(seed, rule), 30'000);
    if (r.verdict != Verdict::winnable) continue;
    ++replayed;
    nlohmann::json state = StateAtTheEnd(WinningScript(seed, rule, r.line));
    EXPECT_TRUE(state["gameWon"].get<bool>()) << "deal " << seed;
    EXPECT_EQ(state["dealRule"].get<int>(), rule) << "deal " << seed;
  }
  EXPECT_EQ(replayed, 12);
}

// Only the game's own rules can be played through the game.
INSTANTIATE_TEST_SUITE_P(EveryRuleOfTheGame, SolverReplay, testing::ValuesIn(GameRules()), SuiteRuleName);

}  // namespace
