// The window game's command line, and the first deal it asks for.
#include <gtest/gtest.h>

#include <vector>

#include "game/records.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "support/run.h"

namespace {

// Checks ParseOptions against a table of command lines, then checks in whole runs that a number
// given to SetFirstDeal decides the first deal. A Case holds the arguments without the program
// name and the result expected of them. For the runs, DeckAfter sets the first deal if asked,
// plays the script to EXIT and returns the deck, which is compared with the decks of seeds 5 and
// 9.
struct Case {
  std::vector<const char*> args;
  bool ok;
  bool help, version, hasDeal;
  uint32_t deal;
};

TEST(Options, Table) {
  // 4294967295 is the largest number a uint32_t holds, so 4294967296 must be refused and not wrap
  // round to 0.
  const std::vector<Case> cases = {
      {{}, true, false, false, false, 0},
      {{"--help"}, true, true, false, false, 0},
      {{"-h"}, true, true, false, false, 0},
      {{"--version"}, true, false, true, false, 0},
      {{"--deal", "1234567"}, true, false, false, true, 1234567},
      {{"--deal=0"}, true, false, false, true, 0},
      {{"--deal", "4294967295"}, true, false, false, true, 4294967295u},
      {{"--deal", "4294967296"}, false, false, false, false, 0},
      {{"--deal", "-1"}, false, false, false, false, 0},
      {{"--deal", "12x"}, false, false, false, false, 0},
      {{"--deal", ""}, false, false, false, false, 0},
      {{"--deal"}, false, false, false, false, 0},
      {{"--bogus"}, false, false, false, false, 0},
      {{"deal"}, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("parvenna")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    Options options;
    std::string error;
    bool ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    // The first case has no arguments, so args[0] may not be read there.
    std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(ok, c.ok) << name;
    EXPECT_EQ(error.empty(), c.ok) << name;
    // After a refusal the options are not compared, so the remaining values of such a row have no
    // effect.
    if (!ok) continue;
    EXPECT_EQ(options.help, c.help) << name;
    EXPECT_EQ(options.version, c.version) << name;
    EXPECT_EQ(options.hasDeal, c.hasDeal) << name;
    EXPECT_EQ(options.deal, c.deal) << name;
  }
}

std::vector<int> DeckIds() {
  std::vector<int> ids;
  for (int c = 1; c <= 52; ++c) ids.push_back(deck[c].id);
  return ids;
}

const std::string pressExit = "mouse 610 344 1\nmouse 610 344 0\n";
const std::string pressShuffle = "mouse 550 344 1\nmouse 550 344 0\n";
const std::string pressReplay = "mouse 190 344 1\nmouse 190 344 0\n";

std::vector<int> DeckAfter(const std::string& script, bool firstDeal = false, uint32_t deal = 0) {
  // This must come before RunGame, whose first deal it sets. The separate flag is needed because 0
  // is itself a valid deal number.
  if (firstDeal) SetFirstDeal(deal);
  EXPECT_EQ(RunGame(script + pressExit), 0);
  return DeckIds();
}

TEST(Options, FirstDealIsTheNumberAskedForThenTheClockAgain) {
  const std::vector<int> five = DeckAfter("seed 5\nmouse 300 100 0\n");
  const std::vector<int> nine = DeckAfter("seed 9\nmouse 300 100 0\n");
  // The seed is 9 in all three runs: the first deal and its replay must still be number 5, while a
  // shuffle goes back to the seed and gives nine.
  EXPECT_EQ(DeckAfter("seed 9\nmouse 300 100 0\n", true, 5), five);
  EXPECT_EQ(DeckAfter("seed 9\nmouse 300 100 0\n" + pressReplay, true, 5), five);
  EXPECT_EQ(DeckAfter("seed 9\nmouse 300 100 0\n" + pressShuffle, true, 5), nine);
  // Only the run it was given is affected.
  EXPECT_EQ(DeckAfter("seed 9\nmouse 300 100 0\n"), nine);
}

}  // namespace
