// The keys as parvenna-script takes them: a game played with keys alone ends in the same records
// and on the same screen as the mouse script of the same moves, and each key line is one poll.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Keys(const std::string& name, int times = 1) {
  std::string lines;
  for (int k = 0; k < times; ++k) lines += "key " + name + " down\nkey " + name + " up\n";
  return lines;
}

// Deal 6: the 8 of diamonds alone on column 1, the 9 of spades on column 3, the ace of hearts on
// column 6, where the pointer starts.
const std::string dealt = "seed 6\n";
const std::string dumps = "state after.json\nscreen after.pgm\n";

// The records and the screen after the script, the pointer left out, and where it was.
struct After {
  json state;
  std::string screen;
  json pointer;
};

After Play(const std::string& name, const std::string& script) {
  fs::path dir = FreshDir(name);
  EXPECT_EQ(RunIn(dir, script + dumps), 3) << name;
  After after{json::parse(Slurp(dir / "after.json")), Slurp(dir / "after.pgm"), nullptr};
  after.pointer = after.state["pointer"];
  after.state.erase("pointer");
  return after;
}

TEST(Keys, AGamePlayedWithKeysAloneIsTheMouseGame) {
  // The run of column 1 carried onto column 3, then the ace of column 6 sent home.
  After keys = Play("keys", dealt + Keys("left", 5) + "key space down\n" + Keys("right", 2) +
                                "key space up\n" + Keys("right", 3) + Keys("return"));
  After mouse = Play("mouse", dealt +
                                  "mouse 23 20 0\nmouse 23 20 1\nmouse 78 40 1\nmouse 133 56 1\n"
                                  "mouse 133 56 0\nmouse 298 80 0\nmouse 298 80 2\nmouse 298 80 0\n");
  EXPECT_EQ(keys.state, mouse.state);
  EXPECT_EQ(keys.screen, mouse.screen);
  EXPECT_EQ(keys.state["piles"][2]["count"], 4) << "column 3 took the 8 of diamonds";
  EXPECT_EQ(keys.state["piles"][7]["firstUp"], 1) << "the ace of hearts is home";
  EXPECT_EQ(keys.pointer["x"], 298);
  EXPECT_EQ(keys.pointer["y"], 80);
}

TEST(Keys, EachKeyLineIsOnePollAndThePointerIsTheStopChosen) {
  After moved = Play("one", dealt + "mouse 23 20 0\nkey right down\n");
  EXPECT_EQ(moved.pointer["x"], 78) << "column 2";
  EXPECT_EQ(moved.pointer["y"], 32) << "its one face-up card in slot 2";
  After held = Play("held", dealt + "mouse 23 20 0\nkey space down\nkey return down\n");
  EXPECT_EQ(held.pointer["buttons"], 3) << "Space holds the left button, Enter the right one";
  After repeated = Play("repeat", dealt + "mouse 23 20 0\nkey right down\nkey right down\n");
  EXPECT_EQ(repeated.pointer["x"], 133) << "a held key going down again moves again, to column 3";
  After mixed = Play("mixed", dealt + "mouse 23 20 0\nkey right down\nmouse 300 200 0\n");
  EXPECT_EQ(mixed.pointer["x"], 300) << "the mouse line after places the pointer";
}

// Where the arrows lead from places the stops alone do not show: the bare table under a column,
// NEXT beside the waste above it, the settings page's row below the rules.
TEST(Keys, ArrowsFromTheTableNextAndTheSettingsRow) {
  const std::string settings = "mouse 494 343 0\nmouse 494 343 1\nmouse 494 343 0\nmouse 482 343 0\n";
  struct Case {
    std::string name, script;
    int x, y;
  } cases[] = {
      {"under column 1, Up takes its card", "mouse 23 300 0\n" + Keys("up"), 23, 20},
      {"under column 6, Up takes its run", "mouse 298 250 0\n" + Keys("up"), 298, 80},
      {"NEXT, Right takes the waste", "mouse 470 86 0\n" + Keys("right"), 523, 45},
      {"Save, Up takes the last rule", settings + Keys("up"), 83, 273},
      {"then the rules in turn", settings + Keys("up", 3), 83, 233},
      {"then the beep switch", settings + Keys("up", 4), 115, 180},
      {"Continue, Up takes the last rule too", settings + "mouse 591 343 0\n" + Keys("up"), 83, 273},
  };
  for (const Case& c : cases) {
    After after = Play("arrow", dealt + c.script);
    EXPECT_EQ(after.pointer["x"], c.x) << c.name;
    EXPECT_EQ(after.pointer["y"], c.y) << c.name;
  }
}

}  // namespace
