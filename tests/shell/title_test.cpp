// The window's title through scripted runs, as the state dump records it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "page_script.h"
#include "shell/main_loop.h"
#include "support/run.h"

namespace {

const std::string rest = "mouse 300 100 0\n";
const std::string pressExit = Click(610, 344);
const std::string pressShuffle = Click(550, 344);
const std::string pressReplay = Click(190, 344);

// The title dumped at the end of the script.
std::string TitleAfter(const std::string& script) {
  std::filesystem::path dir = FreshDir("title");
  EXPECT_EQ(RunIn(dir, script + "state t.json\n" + pressExit), 0);
  return nlohmann::json::parse(FileBytes(dir / "t.json"))["title"];
}

TEST(Title, NamesTheDealInPlay) {
  struct Case {
    const char* name;
    std::string script, title;
  } cases[] = {
      {"before start-up", "seed 5\n", "Parvenna"},
      {"a deal", "seed 5\n" + rest, "Parvenna — deal 5"},
      {"shuffle", "seed 5\n" + rest + "seed 9\n" + pressShuffle + rest, "Parvenna — deal 9"},
      {"replay", "seed 5\n" + rest + "seed 9\n" + pressReplay + rest, "Parvenna — deal 5"},
      {"largest", "seed 4294967295\n" + rest, "Parvenna — deal 4294967295"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleAfter(c.script), c.title) << c.name;
}

TEST(Title, NamesTheDealAskedFor) {
  SetFirstDeal(1234567);
  EXPECT_EQ(TitleAfter("seed 5\n" + rest), "Parvenna — deal 1234567");
}

}  // namespace
