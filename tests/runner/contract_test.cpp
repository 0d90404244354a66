// parvenna-script as other checks use it: the executable, its exit codes, outputs and dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Outcome {
  int code;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output looks the same as an
// empty one.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard output goes to output, out.txt in dir unless given.
Outcome RunBinary(const fs::path& dir, const std::string& script, const std::string& flags = "",
                  const std::string& output = "out.txt") {
  const char* binary = std::getenv("PARVENNA_SCRIPT");
  // ADD_FAILURE records the failure without returning; the command below then runs false in place
  // of the binary.
  if (binary == nullptr) ADD_FAILURE() << "PARVENNA_SCRIPT is not set";
  std::ofstream(dir / "run.script") << script;
  // The cd makes relative dump paths in the script land in dir, where the tests read them back.
  std::string command = "cd '" + dir.string() + "' && '" + (binary ? binary : "false") + "' " +
                        flags + " run.script >" + output + " 2>err.txt";
  int status = std::system(command.c_str());
  // The output is read from out.txt even when it was sent elsewhere, so with /dev/full the out
  // member is empty. The code is -1 when the shell itself did not exit normally.
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out.txt"),
                 Slurp(dir / "err.txt")};
}

// The click that ends a run with code 0; a script that runs out without it ends with 3.
const std::string pressExit = "mouse 610 344 1\nmouse 610 344 0\n";

TEST(Contract, ExitCodes) {
  struct Case {
    const char* name;
    std::string script, flags;
    int code;
    std::string out, errPart;
  } cases[] = {
      {"exit", "seed 3\n" + pressExit, "", 0, "", ""},
      {"no mouse", pressExit, "--no-mouse", 1, "This program requires a mouse.\n", ""},
      {"script ended", "mouse 300 100 0 5\n", "", 3, "", "script ended"},
      {"malformed", "# note\n\nmouse 1 2 9\n" + pressExit, "", 2, "", "line 3"},
      {"unknown", "mouse 1 2 0\nclick 4\n", "", 2, "", "line 2"},
      {"no path", "state\n", "", 2, "", "line 1"},
      {"unknown key", "key escape down\n" + pressExit, "", 2, "", "line 1: key takes NAME"},
      {"key held", "key left held\n" + pressExit, "", 2, "", "line 1: key takes NAME"},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunBinary(FreshDir(c.name), c.script, c.flags);
    EXPECT_EQ(outcome.code, c.code) << c.name;
    EXPECT_EQ(outcome.out, c.out) << c.name;
    // An empty errPart is found at position 0 in any text, so those cases leave stderr unchecked.
    EXPECT_NE(outcome.err.find(c.errPart), std::string::npos) << c.name << ": " << outcome.err;
  }
}

TEST(Contract, StateDumpHasEveryField) {
  fs::path dir = FreshDir("state");
  // The mouse line points outside the limits on both axes and holds the right button, which the
  // pointer checks at the end rely on.
  Outcome outcome = RunBinary(dir, "seed 11\nmouse -50 900 2\nstate s.json\n" + pressExit);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  json state = json::parse(Slurp(dir / "s.json"));
  EXPECT_EQ(state["deck"].size(), 52u);
  ASSERT_EQ(state["piles"].size(), 11u);
  // The JSON array starts at 0, so index 6 is the seventh column, dealt seven cards.
  EXPECT_EQ(state["piles"][6]["slot"].size(), 30u);
  EXPECT_EQ(state["piles"][6]["count"], 7);
  EXPECT_EQ(state["stock"].size(), 53u);
  // Entry 0 is the number of cards in the stock: 52 less the 1 + 2 + ... + 7 = 28 dealt to the
  // columns.
  EXPECT_EQ(state["stock"][0], 24);
  EXPECT_EQ(state["drag"].size(), 14u);
  EXPECT_EQ(state["palette"].size(), 16u);
  // Indexing a missing key of a non-const json object inserts null, so an absent field fails the
  // type check here instead of stopping the test.
  for (const char* key : {"stockPos", "dealRule", "passCount", "selfIdle", "dragFrom", "bgColour",
                          "beeps"})
    EXPECT_TRUE(state[key].is_number_integer()) << key;
  for (const char* key :
       {"gameWon", "hintUsed", "selfPlay", "winShown", "showCounts", "beepOn"})
    EXPECT_TRUE(state[key].is_boolean()) << key;
  EXPECT_EQ(state["stockPos"], 3);
  EXPECT_EQ(state["dealRule"], 2);
  const json& pointer = state["pointer"];
  // The limits read left, top, right, bottom: x = -50 is raised to 23 and y = 900 is lowered to
  // 349.
  EXPECT_EQ(pointer["limits"], json::parse("[23, 20, 616, 349]"));
  EXPECT_EQ(pointer["x"], 23) << "clamped to the limits";
  EXPECT_EQ(pointer["y"], 349);
  EXPECT_EQ(pointer["buttons"], 2);
  EXPECT_EQ(pointer["shown"], true);
}

TEST(Contract, ScreenDumps) {
  fs::path dir = FreshDir("screens");
  Outcome outcome = RunBinary(dir, "mouse 300 100 0\nscreen s.pgm\npng s.png\n" + pressExit);
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  std::string pgm = Slurp(dir / "s.pgm");
  std::string header = "P5\n640 350\n15\n";
  // One byte per pixel after a 14-byte header: 14 + 224000 = 224014 bytes.
  ASSERT_EQ(pgm.size(), header.size() + 640 * 350);
  EXPECT_EQ(pgm.substr(0, header.size()), header);
  // These eight bytes are the PNG signature; the picture data itself is not compared.
  EXPECT_EQ(Slurp(dir / "s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(Contract, AFailedDumpNamesTheFileAndTheReason) {
  const std::string notFile = ": not a regular file\n";
  const std::pair<std::string, std::string> cases[] = {
      {"state no/such/dir.json", "line 2: cannot write no/such/dir.json: No such file or directory\n"},
      {"state /dev/full", "line 2: cannot write /dev/full" + notFile},
      {"screen /dev/full", "line 2: cannot write /dev/full" + notFile},
      {"png /dev/full", "line 2: cannot write /dev/full" + notFile},
  };
  for (const auto& [dump, err] : cases) {
    Outcome outcome = RunBinary(FreshDir("bad"), "mouse 300 100 0\n" + dump + "\n");
    EXPECT_EQ(outcome.code, 2) << dump;
    EXPECT_EQ(outcome.err, err);
  }
}

// Standard output on a full disk: the lines it lost are named on stderr, and the exit status
// stays the run's own.
TEST(Contract, LostOutputIsNamed) {
  const std::string lost = "parvenna-script: cannot write standard output: No space left on device\n";
  // A null settings means no settings file is written. The last case prints nothing, so nothing is
  // lost and stderr must stay empty.
  struct Case {
    const char* what;
    const char* settings;
    std::string flags;
    int code;
    std::string err;
  } cases[] = {
      {"the report of a bad settings file", "x 2 0\r\n", "", 106, lost},
      {"the no-mouse line", nullptr, "--no-mouse", 1, lost},
      {"nothing written", nullptr, "", 0, ""},
  };
  for (const Case& c : cases) {
    fs::path dir = FreshDir("full");
    if (c.settings) std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << c.settings;
    // Writes to /dev/full fail with the no-space error, which is the reason quoted in lost.
    Outcome outcome = RunBinary(dir, pressExit, c.flags, "/dev/full");
    EXPECT_EQ(outcome.code, c.code) << c.what;
    EXPECT_EQ(outcome.err, c.err) << c.what;
  }
}

TEST(Contract, HelpAndVersionGoToStandardOutput) {
  fs::path dir = FreshDir("help");
  const std::pair<std::string, std::string> cases[] = {
      {"--help", "usage: parvenna-script [--no-mouse] SCRIPT\n"},
      {"--version", "parvenna-script "},
      {"--no-mouse --help", "usage: parvenna-script"},
  };
  for (const auto& [flags, start] : cases) {
    Outcome outcome = RunBinary(dir, pressExit, flags);
    EXPECT_EQ(outcome.code, 0) << flags;
    // Searching backwards from position 0 can match just at the start, so this is a starts-with
    // test; the version number after the name stays free.
    EXPECT_EQ(outcome.out.rfind(start, 0), 0u) << flags << ": " << outcome.out;
    EXPECT_EQ(outcome.err, "") << flags;
  }
}

TEST(Contract, UsageErrors) {
  fs::path dir = FreshDir("usage");
  // RunBinary appends run.script itself, so extra.script makes two scripts on the command line.
  for (const char* flags : {"--verbose", "extra.script"}) {
    Outcome outcome = RunBinary(dir, pressExit, flags);
    EXPECT_EQ(outcome.code, 2) << flags;
    EXPECT_NE(outcome.err.find("usage"), std::string::npos) << flags;
  }
}

}  // namespace
