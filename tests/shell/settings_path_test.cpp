// Where the game keeps its settings: the working directory's file when there is one, otherwise
// the desktop's configuration folder, made on the first Save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <optional>

#include "file_size_limit.h"
#include "game/records.h"
#include "shell/settings_path.h"
#include "support/page_script.h"
#include "support/reset.h"
#include "support/run.h"

namespace fs = std::filesystem;

namespace {

struct PathCase {
  bool localExists;
  const char* configHome;
  const char* home;
  std::string path;
};

TEST(SettingsPath, ChosenFromTheFolderAndTheEnvironment) {
  const PathCase cases[] = {
      {true, "/cfg", "/home/p", "PARVENNA.SAV"},
      {false, "/cfg", "/home/p", "/cfg/parvenna/PARVENNA.SAV"},
      {false, nullptr, "/home/p", "/home/p/.config/parvenna/PARVENNA.SAV"},
      {false, "", "/home/p", "/home/p/.config/parvenna/PARVENNA.SAV"},
      {false, "relative/cfg", "/home/p", "/home/p/.config/parvenna/PARVENNA.SAV"},
      {false, nullptr, nullptr, "PARVENNA.SAV"},
      {false, nullptr, "", "PARVENNA.SAV"},
      {false, "/cfg", nullptr, "/cfg/parvenna/PARVENNA.SAV"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " " +
                 (c.home ? c.home : "(unset)") + (c.localExists ? " local" : ""));
    EXPECT_EQ(DesktopSettingsPath(c.localExists, c.configHome, c.home), c.path);
  }
}

// settingsPath for the life of a test, then the working directory's file again.
struct DesktopPath {
  explicit DesktopPath(const fs::path& configHome) {
    settingsPath = DesktopSettingsPath(false, configHome.c_str(), nullptr);
  }
  ~DesktopPath() { settingsPath = "PARVENNA.SAV"; }
};

TEST(SettingsPath, TheFirstSaveMakesTheFoldersAndTheNextStartReadsThem) {
  auto dir = FreshDir("run");
  auto configHome = FreshDir("home") / ".config";
  DesktopPath desktop(configHome);
  std::string blue = Click(115, 140);  // swatch 2: palette value 1
  ASSERT_EQ(RunIn(dir, board + openSettings + blue + Click(480, 344) + pressContinue), 3);
  EXPECT_EQ(FileBytes(configHome / "parvenna" / "PARVENNA.SAV"), "1 2 0\r\n");
  EXPECT_FALSE(fs::exists(dir / "PARVENNA.SAV"));
  for (const fs::path& folder : {configHome, configHome / "parvenna"}) {
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  ResetGame();
  DesktopPath again(configHome);  // the next start chooses the same folder
  ASSERT_EQ(RunIn(dir, board), 3);
  EXPECT_EQ(bgColour, 1);
}

struct ReportCase {
  const char* what;
  bool desktop;           // the file is the configuration folder's, not the start folder's
  const char* settings;   // what the file holds, nullptr for none
  const char* subfolder;  // where the configuration folder lies under the test's home
  int code;
  std::string report;  // $ stands for the file's whole path
  const char* link = nullptr;  // where the file's name points, if it is a link
};

TEST(SettingsPath, AReportNamesTheFileAndTheSystemsReason) {
  const std::string longName(300, 'n');
  const ReportCase cases[] = {
      {"a word in the start folder's file", false, "x y z", "cfg", 106,
       "Runtime error 106: cannot read PARVENNA.SAV (invalid numeric format)"},
      {"a word in the configuration folder's file", true, "x y z", "cfg", 106,
       "Runtime error 106: cannot read $ (invalid numeric format)"},
      {"a folder that is a file", true, nullptr, "file/cfg", 3,
       "Runtime error 3: cannot write $ (path not found)"},
      {"a folder name too long", true, nullptr, longName.c_str(), 101,
       "Runtime error 101: cannot write $ (disk write error: File name too long)"},
      {"a link loop in the start folder", false, nullptr, "cfg", 101,
       "Runtime error 101: cannot write PARVENNA.SAV (disk write error: Too many levels of "
       "symbolic links)",
       "PARVENNA.SAV"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("run");
    auto home = FreshDir("home");
    std::ofstream(home / "file") << "not a folder";
    DesktopPath desktop(home / c.subfolder);
    if (!c.desktop) settingsPath = "PARVENNA.SAV";
    if (c.settings) {
      if (c.desktop) fs::create_directories(fs::path(settingsPath).parent_path());
      std::ofstream(dir / settingsPath) << c.settings;
    }
    if (c.link) fs::create_symlink(c.link, dir / settingsPath);
    std::string report = c.report;
    if (size_t at = report.find('$'); at != std::string::npos) report.replace(at, 1, settingsPath);
    testing::internal::CaptureStdout();
    int code = RunIn(dir, board + openSettings + Click(480, 344));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), report + "\n");
    EXPECT_EQ(code, c.code);
  }
}

// A first Save that fails leaves no folder behind: not for a configuration folder the system
// cannot hold, where nothing is made, nor after the folders were made.
struct FirstSaveCase {
  const char* what;
  std::string subfolder;  // where the configuration folder lies under the test's home
  bool full;              // the disk is full
  const char* reason;     // nullptr where the captured output is as full as the disk
};

TEST(SettingsPath, AFailedFirstSaveLeavesNoFolder) {
  std::string pastTheLimit;
  while (pastTheLimit.size() <= PATH_MAX) pastTheLimit += std::string(200, 'd') + "/";
  const FirstSaveCase cases[] = {
      {"the whole path past the system's limit", pastTheLimit + "cfg", false, "File name too long"},
      {"a name too long below new folders", "a/b/c/" + std::string(300, 'n'), false,
       "File name too long"},
      {"a full disk", "a/b/cfg", true, nullptr},
  };
  for (const FirstSaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("run");
    auto home = FreshDir("home");
    DesktopPath desktop(home / c.subfolder);
    testing::internal::CaptureStdout();
    int code;
    {
      std::optional<FileSizeLimit> limit;
      if (c.full) limit.emplace();
      code = RunIn(dir, board + openSettings + Click(480, 344));
    }
    std::string out = testing::internal::GetCapturedStdout();
    if (c.reason) {
      EXPECT_EQ(out, "Runtime error 101: cannot write " + settingsPath + " (disk write error: " +
                         c.reason + ")\n");
    }
    EXPECT_EQ(code, 101);
    EXPECT_TRUE(fs::is_empty(home)) << "no folder left behind";
  }
}

}  // namespace
