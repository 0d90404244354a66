// What the program makes of the settings file at start-up, and the line Save writes.
#include <gtest/gtest.h>

#include "game/records.h"
#include "pc/graphics.h"
#include "shell/settings_file.h"
#include "support/page_script.h"
#include "support/run.h"

namespace {

// When exitCode is 106 the loop stops after checking the message and the poll count, so colour,
// rule and beepOn in those rows are placeholders that nothing compares.
struct FileCase {
  const char* what;
  // A std::string rather than a char pointer, so a row can hold a zero byte; such a row must pass
  // its length, as the 5 in "control bytes separate" does.
  std::string bytes;
  int exitCode;  // 3: the program started and polled until the script ran out
  int colour, rule;
  // The inverse of the file's third value: 0 means on, any other number off, and a missing value
  // counts as 0.
  bool beepOn;
};

// Values past 16 bits are clamped before the colour is masked: 99999999999 becomes 32767, whose
// low six bits are 63, while -99999999999 becomes -32768, which leaves 0. A rule of 3 or -1 comes
// out as 2, but a missing one as 0.
const FileCase fileCases[] = {
    {"as Save writes it", "0 2 0\r\n", 3, 0, 2, true},
    {"tabs separate", "\t21\t0\t1\r\n", 3, 21, 0, false},
    {"line ends separate", "\r\n 6\r\n\r\n1\n0", 3, 6, 1, true},
    {"control bytes separate", std::string("1\0" "2\x01" "0", 5), 3, 1, 2, true},
    {"empty file", "", 3, 0, 0, true},
    {"one value", "42", 3, 42, 0, true},
    {"two values", "7 1\r\n", 3, 7, 1, true},
    {"Ctrl-Z ends the file", "9 1\x1a" "1 x", 3, 9, 1, true},
    {"Ctrl-Z first", "\x1a" "5 1 1", 3, 0, 0, true},
    {"signs", "+5 +1 -0", 3, 5, 1, true},
    {"any other flag turns the beep off", "12 1 -7", 3, 12, 1, false},
    {"the rest is skipped", "3 2 0 rest $$ 9\r\nnext line", 3, 3, 2, true},
    {"colour keeps its low six bits", "64 1 0", 3, 0, 1, true},
    {"negative colour", "-1 1 0", 3, 63, 1, true},
    {"colour and rule out of range", "100 3 0", 3, 36, 2, true},
    {"negative rule", "5 -1 0", 3, 5, 2, true},
    {"beyond 16 bits saturates", "99999999999 0 0", 3, 63, 0, true},
    {"far below 16 bits", "-99999999999 0 99999999999", 3, 0, 0, false},
    {"a word", "x 1 0", 106, 0, 0, false},
    {"a decimal point", "1 2.0 0", 106, 0, 0, false},
    {"a bad third value", "1 2 0x", 106, 0, 0, false},
    {"a sign alone", "- 2 0", 106, 0, 0, false},
    {"two signs", "1 +-2 0", 106, 0, 0, false},
    {"hexadecimal", "$10 2 0", 106, 0, 0, false},
    {"an exponent", "1e3", 106, 0, 0, false},
    {"a byte above 127", "1 2 \xff", 106, 0, 0, false},
};

int polls;
void CountPoll() { ++polls; }

TEST(SettingsFile, StartUpReadsTheFile) {
  PollHook hook(CountPoll);
  for (const FileCase& c : fileCases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("case");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the run; binary mode keeps the line ends as given.
    std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << c.bytes;
    polls = 0;
    testing::internal::CaptureStdout();
    int code = RunIn(dir, "mouse 300 200 0\n");
    // Taken before the assertion below, which leaves the test on failure and would otherwise leave
    // stdout captured.
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, c.exitCode);
    if (code == 106) {
      EXPECT_EQ(out, "Runtime error 106: cannot read PARVENNA.SAV (invalid numeric format)\n");
      EXPECT_EQ(polls, 0) << "ends before the game starts";
      continue;
    }
    EXPECT_EQ(out, "");
    EXPECT_EQ(bgColour, c.colour);
    EXPECT_EQ(palette[0], c.colour) << "the table shows it";
    EXPECT_EQ(dealRule, c.rule);
    EXPECT_EQ(beepOn, c.beepOn);
  }
}

// Differs from an empty file, which gives rule 0.
TEST(SettingsFile, NoFileKeepsTheDefaults) {
  ASSERT_EQ(RunGame("mouse 300 200 0\n"), 3);
  EXPECT_EQ(bgColour, 0);
  EXPECT_EQ(dealRule, 2);
  EXPECT_TRUE(beepOn);
}

TEST(SettingsFile, EverySettingReadsBackAsWritten) {
  // These literals pin the beep flag's sense; the round trip below would still pass if writer and
  // reader both inverted it.
  EXPECT_EQ(FormatSettings(SettingsValues{0, 2, true}), "0 2 0\r\n");
  EXPECT_EQ(FormatSettings(SettingsValues{63, 1, false}), "63 1 1\r\n");
  for (int16_t colour = 0; colour < 64; ++colour) {
    for (int16_t rule = 0; rule < dealRuleCount; ++rule) {
      for (bool on : {false, true}) {
        SettingsValues read;
        ASSERT_EQ(ParseSettings(FormatSettings({colour, rule, on}), read), 0);
        EXPECT_EQ(read.colour, colour);
        EXPECT_EQ(read.rule, rule);
        EXPECT_EQ(read.beepOn, on);
      }
    }
  }
}

}  // namespace
