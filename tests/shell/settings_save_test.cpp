// Save on the settings page: the bytes it writes, the next start that reads them, and failures
// that end the program without losing the player's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "file_size_limit.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "support/page_script.h"
#include "support/reset.h"
#include "support/run.h"

namespace fs = std::filesystem;

namespace {

// Each test plays a mouse script through the whole game in a directory of its own, then compares
// the bytes of PARVENNA.SAV. The exit code tells how the run ended: 3 when the script was played
// out, 5 or 101 when Save failed and stopped the program. Where a test runs the game twice,
// ResetGame comes in between, so that the settings have to reach the second run through the file.
const std::string pressSave = Click(480, 344);

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(SettingsSave, DefaultsAsOneLine) {
  auto dir = FreshDir("save");
  ASSERT_EQ(RunIn(dir, board + openSettings + pressSave), 3);
  // The fields are colour, deal rule and a flag that is 1 when the beep is off, so this is colour
  // 0, rule 2, beep on.
  EXPECT_EQ(FileBytes(dir / "PARVENNA.SAV"), "0 2 0\r\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"PARVENNA.SAV"}) << "no temporary file left";
}

TEST(SettingsSave, TheNextRunStartsWithTheSavedSettings) {
  auto dir = FreshDir("save");
  // Swatch 4 is colour 3; one intensity step makes it 11. Button "2" is rule 1.
  std::string changes = Click(215, 140) + Click(215, 140, 2) + Click(120, 180) + Click(534, 344);
  ASSERT_EQ(RunIn(dir, board + openSettings + changes + pressSave + pressContinue), 3);
  EXPECT_EQ(FileBytes(dir / "PARVENNA.SAV"), "11 1 1\r\n");
  ResetGame();
  ASSERT_EQ(RunIn(dir, board), 3);
  EXPECT_EQ(bgColour, 11);
  EXPECT_EQ(palette[0], 11);
  EXPECT_EQ(dealRule, 1);
  EXPECT_FALSE(beepOn);
}

TEST(SettingsSave, ReplacesALongerFileWhole) {
  auto dir = FreshDir("save");
  // Text after the third number does not stop the file from being read. Nothing is changed on the
  // page, so 40 1 1 comes back; writing over the old bytes in place would leave the end of the
  // note behind.
  std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "40 1 1 and a note the player kept\r\n";
  ASSERT_EQ(RunIn(dir, board + openSettings + pressSave), 3);
  EXPECT_EQ(FileBytes(dir / "PARVENNA.SAV"), "40 1 1\r\n");
}

TEST(SettingsSave, LeavingWithoutSaveKeepsTheFile) {
  auto dir = FreshDir("save");
  std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "4 0 0\r\n";
  // Swatch 3 gives colour 2 and button "3" gives rule 2, so the file would read 2 2 0 if leaving
  // the page saved them.
  ASSERT_EQ(RunIn(dir, board + openSettings + Click(165, 140) + Click(554, 344) + pressContinue), 3);
  EXPECT_EQ(bgColour, 2) << "the change holds for the rest of the run";
  EXPECT_EQ(FileBytes(dir / "PARVENNA.SAV"), "4 0 0\r\n");
}

void NameTakenByDirectory(const fs::path& dir) { fs::create_directory(dir / "PARVENNA.SAV"); }
// A file's mode stops neither root nor a rename over its name, so the refusal expected for this
// case has to come from a look at the mode itself.
void ReadOnlyFile(const fs::path& dir) {
  fs::permissions(dir / "PARVENNA.SAV", fs::perms::owner_read | fs::perms::group_read |
                                            fs::perms::others_read);
}
void ReadOnlyDirectory(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
}

struct FailCase {
  const char* what;
  void (*prepare)(const fs::path& dir);
  int exitCode;
  std::string report;
};

TEST(SettingsSave, AFailedSaveEndsTheProgramAndKeepsTheOldFile) {
  const std::string denied = "Runtime error 5: cannot write PARVENNA.SAV (access denied)\n";
  const FailCase cases[] = {
      {"name taken by a directory", NameTakenByDirectory, 5,
       "Runtime error 5: cannot write PARVENNA.SAV (access denied: Is a directory)\n"},
      {"read-only file, even for root", ReadOnlyFile, 5, denied},
      {"read-only directory", ReadOnlyDirectory, 5, denied},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prepare == ReadOnlyDirectory && geteuid() == 0) continue;  // root writes anyway
    auto dir = FreshDir("fail");
    if (c.prepare != NameTakenByDirectory) {
      std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "9 1 0\r\n";
    }
    // Done after the old file is written, since a read-only directory would refuse it.
    c.prepare(dir);
    testing::internal::CaptureStdout();
    int code = RunIn(dir, board + openSettings + pressSave);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report);
    // Write permission is given back, or a user other than root could not clear the directory
    // away.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(code, c.exitCode);
    if (c.prepare == NameTakenByDirectory) {
      EXPECT_TRUE(fs::is_directory(dir / "PARVENNA.SAV"));
    } else {
      EXPECT_EQ(FileBytes(dir / "PARVENNA.SAV"), "9 1 0\r\n");
      EXPECT_EQ(Names(dir), std::vector<std::string>{"PARVENNA.SAV"}) << "no temporary file left";
    }
    if (c.prepare == ReadOnlyFile) {
      EXPECT_EQ(fs::status(dir / "PARVENNA.SAV").permissions(), fs::perms(0444)) << "stays read-only";
    }
  }
}

TEST(SettingsSave, AWriteErrorKeepsTheOldFile) {
  auto dir = FreshDir("fail");
  std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "9 1 0\r\n";
  int code;
  {
    // The limit ends with this block, so it fails the Save but not the reading and reporting that
    // follow.
    FileSizeLimit full;
    code = RunIn(dir, board + openSettings + pressSave);
  }
  EXPECT_EQ(code, 101) << "disk write error";
  EXPECT_EQ(FileBytes(dir / "PARVENNA.SAV"), "9 1 0\r\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"PARVENNA.SAV"}) << "no temporary file left";
}

}  // namespace
