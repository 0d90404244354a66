// Links another user plants in a shared folder such as /tmp: the settings file follows them only
// where the kernel's rule for links in sticky world-writable folders would, on reading and on
// Save, on every link of the way. Needs root, to give links to a second user.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "pc/files.h"
#include "support/page_script.h"
#include "support/run.h"

namespace fs = std::filesystem;

namespace {

struct Link {
  const char* name;  // in the shared folder
  const char* to;
  bool others;  // the second user's link, else ours
};

struct LinkCase {
  const char* what;
  mode_t folderMode;
  bool othersFolder;  // the folder holding the links is the second user's
  std::vector<Link> links;
  const char* target;  // where the chain ends, under the test's folder
  bool followed;
};

const char* const rootsLine = "5 1 1 root's own\r\n";

TEST(SettingsLinks, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give links to a second user";
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "needs a second user, nobody";
  if (!MayGiveAway(nobody->pw_uid, nobody->pw_gid)) GTEST_SKIP() << "root here may not give files away";
  const LinkCase cases[] = {
      {"their link to root's file", 01777, false,
       {{"PARVENNA.SAV", "../private/root.sav", true}}, "private/root.sav", false},
      {"their link to a file not made yet", 01777, false,
       {{"PARVENNA.SAV", "../private/new.sav", true}}, "private/new.sav", false},
      {"a chain through their link", 01777, false,
       {{"PARVENNA.SAV", "hop", false}, {"hop", "../private/root.sav", true}}, "private/root.sav",
       false},
      {"their link to a folder on the way", 01777, false,
       {{"PARVENNA.SAV", "into/root.sav", false}, {"into", "../private", true}},
       "private/root.sav", false},
      {"their link in their own shared folder", 01777, true,
       {{"PARVENNA.SAV", "../private/root.sav", true}}, "private/root.sav", true},
      {"our link in a shared folder", 01777, false,
       {{"PARVENNA.SAV", "../private/root.sav", false}}, "private/root.sav", true},
      {"their link in a folder not world-writable", 0755, false,
       {{"PARVENNA.SAV", "../private/new.sav", true}}, "private/new.sav", true},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("links");
    fs::create_directories(dir / "private");
    fs::create_directories(dir / "shared");
    ASSERT_EQ(chmod((dir / "shared").c_str(), c.folderMode), 0);
    if (c.othersFolder) {
      ASSERT_EQ(chown((dir / "shared").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    std::ofstream(dir / "private/root.sav", std::ios::binary) << rootsLine;
    fs::permissions(dir / "private/root.sav", fs::perms(0600));
    for (const Link& link : c.links) {
      fs::path at = dir / "shared" / link.name;
      fs::create_symlink(link.to, at);
      if (link.others) {
        ASSERT_EQ(lchown(at.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
      }
    }
    bool existed = fs::exists(dir / c.target);
    testing::internal::CaptureStdout();
    int code = RunIn(dir / "shared", board + "state start.json\n" + openSettings + Click(480, 344));
    std::string out = testing::internal::GetCapturedStdout();
    std::string state = FileBytes(dir / "shared/start.json");
    bool readIt = state.find("\"bgColour\":5,") != std::string::npos;
    EXPECT_EQ(readIt, c.followed && existed) << state;
    EXPECT_TRUE(fs::is_symlink(dir / "shared/PARVENNA.SAV"));
    if (c.followed) {
      EXPECT_EQ(code, 3) << out;
      EXPECT_EQ(FileBytes(dir / c.target), existed ? "5 1 1\r\n" : "0 2 0\r\n");
    } else {
      EXPECT_EQ(code, 5);
      EXPECT_EQ(out, "Runtime error 5: cannot write PARVENNA.SAV (access denied)\n");
      EXPECT_EQ(fs::exists(dir / c.target), existed) << "nothing made";
      if (existed) {
        EXPECT_EQ(FileBytes(dir / c.target), rootsLine);
      }
    }
  }
}

// The links of /proc say they are 0 or 64 bytes long whatever they hold: a folder reached by a
// long one is read and saved whole, never at a path cut short.
TEST(SettingsLinks, ALongLinkInProcIsFollowedWhole) {
  auto dir = FreshDir("long");
  fs::path deep = dir;
  for (char c : std::string("abcdef")) deep /= std::string(100, c);
  fs::create_directories(deep);
  std::ofstream(deep / "PARVENNA.SAV", std::ios::binary) << "5 1 1\r\n";
  int fd = open(deep.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd) + "/PARVENNA.SAV";
  std::string bytes;
  bool opened = false;
  EXPECT_EQ(ReadFileHead(path, 4096, bytes, opened), 0);
  EXPECT_TRUE(opened);
  EXPECT_EQ(bytes, "5 1 1\r\n");
  EXPECT_EQ(ReplaceFile(path, "7 0 0\r\n"), 0);
  close(fd);
  EXPECT_EQ(FileBytes(deep / "PARVENNA.SAV"), "7 0 0\r\n");
  std::vector<fs::path> everything, expected;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    everything.push_back(entry.path());
  }
  for (fs::path at = deep / "PARVENNA.SAV"; at != dir; at = at.parent_path()) {
    expected.push_back(at);
  }
  std::sort(everything.begin(), everything.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(everything, expected) << "nothing made on a cut path";
}

}  // namespace
