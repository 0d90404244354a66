// Where the game keeps its settings: the working directory's file when there is one, otherwise
// the desktop's configuration folder, made on the first Save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/records.h"
#include "page_script.h"
#include "shell/settings_path.h"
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
  bgColour = 0;
  ASSERT_EQ(RunIn(dir, board), 3);
  EXPECT_EQ(bgColour, 1);
}

TEST(SettingsPath, AFolderThatCannotBeMadeEndsTheSaveAsAWriteError) {
  auto dir = FreshDir("run");
  auto home = FreshDir("home");
  std::ofstream(home / "file") << "not a folder";
  DesktopPath desktop(home / "file" / "config");
  testing::internal::CaptureStdout();
  int code = RunIn(dir, board + openSettings + Click(480, 344));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Runtime error 3: cannot write PARVENNA.SAV (path not found)\n");
  EXPECT_EQ(code, 3);
}

}  // namespace
