// The settings file against other games saving at the same time, games killed mid-save, and
// names that are links, FIFOs, devices, read-only or huge files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "pc/files.h"
#include "support/page_script.h"
#include "support/run.h"
#include "support/spawn.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

constexpr uid_t otherUser = 4321;  // a user the tests make files for, where they may

std::string Contents(int writer) { return std::to_string(writer) + " 2 0\r\n"; }

// Games that do nothing but save; each reports through its exit status how many saves failed.
std::vector<pid_t> StartSavers(const fs::path& file, int games, int saves) {
  std::vector<pid_t> pids;
  for (int game = 1; game <= games; ++game) {
    pid_t pid = fork();
    if (pid == 0) {
      int failed = 0;
      for (int i = 0; i < saves; ++i) failed += ReplaceFile(file, Contents(game)) != 0;
      _exit(failed > 0);
    }
    pids.push_back(pid);
  }
  return pids;
}

// The file is always one game's whole line.
bool Whole(const fs::path& file, int games) {
  std::string bytes = FileBytes(file);
  for (int game = 1; game <= games; ++game) {
    if (bytes == Contents(game)) return true;
  }
  return false;
}

TEST(SettingsRaces, GamesSavingTogetherKeepTheFileWhole) {
  auto dir = FreshDir("together");
  fs::path file = dir / "PARVENNA.SAV";
  std::ofstream(file, std::ios::binary) << Contents(1);
  const int games = 4;
  std::vector<pid_t> pids = StartSavers(file, games, 100);
  int torn = 0;
  for (int look = 0; look < 2000; ++look) torn += !Whole(file, games);
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  EXPECT_EQ(torn, 0) << "a reader saw the file missing or in pieces";
  EXPECT_TRUE(Whole(file, games));
  EXPECT_EQ(Names(dir), std::set<std::string>{"PARVENNA.SAV"}) << "no temporary file left";
}

TEST(SettingsRaces, AGameKilledWhileSavingLeavesTheFileWhole) {
  auto dir = FreshDir("killed");
  fs::path file = dir / "PARVENNA.SAV";
  std::ofstream(file, std::ios::binary) << Contents(1);
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    std::vector<pid_t> pids = StartSavers(file, 3, 1000);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    for (pid_t pid : pids) kill(pid, SIGKILL);
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
    ASSERT_TRUE(Whole(file, 3)) << "round " << round << ": '" << FileBytes(file) << "'";
  }
}

// What a killed game may leave: our own temporary files, which the next Save removes once they
// are a minute old, and look-alikes that are none of ours.
struct LeftoverCase {
  const char* name;
  bool symlink;
  int ageSeconds;
  bool removed;
  bool otherOwner = false;  // made another user's, where the test may (as root)
};

TEST(SettingsRaces, TheNextSaveRemovesOnlyOurStaleTemporaries) {
  const LeftoverCase cases[] = {
      {"PARVENNA.SAV.tmpAb3dE9", false, 120, true},
      {"PARVENNA.SAV.tmpQ0q0Q0", false, 10, false},   // a save may still be writing it
      {"PARVENNA.SAV.tmp", false, 120, false},        // not a name mkstemp makes
      {"PARVENNA.SAV.tmpAb3dE!", false, 120, false},
      {"PARVENNA.SAV.tmpAb3dE9x", false, 120, false},
      {"OTHER.SAV.tmpAb3dE9", false, 120, false},
      {"PARVENNA.SAV.tmpLnk000", true, 120, false},  // a link is not a file we wrote
      {"PARVENNA.SAV.tmpUsr000", false, 120, false, true},
  };
  auto dir = FreshDir("stale");
  std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "1 2 0\r\n";
  std::ofstream(dir / "kept", std::ios::binary) << "a file of someone else's\n";
  std::set<std::string> expected{"PARVENNA.SAV", "kept"};
  for (const LeftoverCase& c : cases) {
    fs::path path = dir / c.name;
    if (c.symlink) {
      fs::create_symlink("kept", path);
    } else {
      std::ofstream(path, std::ios::binary) << "5 1";
    }
    if (c.otherOwner && (geteuid() != 0 || chown(path.c_str(), otherUser, otherUser) != 0)) {
      fs::remove(path);
      continue;
    }
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= c.ageSeconds;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    if (!c.removed) expected.insert(c.name);
  }
  ASSERT_EQ(ReplaceFile(dir / "PARVENNA.SAV", "2 2 0\r\n"), 0);
  EXPECT_EQ(Names(dir), expected);
  EXPECT_EQ(FileBytes(dir / "kept"), "a file of someone else's\n");
}

// Whoever owned the old file and whatever special bits it had, the new one is ours with its
// permission bits alone: a Save never makes a set-user-ID file, nor one of another user's.
struct TakeOverCase {
  mode_t before;
  mode_t after;
  bool otherOwner;  // the old file is another user's, where the test may (as root)
};

TEST(SettingsTargets, TheNewFileIsOursWithThePermissionBitsAlone) {
  const TakeOverCase cases[] = {
      {0640, 0640, false}, {04755, 0755, false}, {02640, 0640, false},
      {01600, 0600, false}, {06666, 0666, true},  {0604, 0604, true},
  };
  for (const TakeOverCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + (c.otherOwner ? " another user's" : ""));
    if (c.otherOwner && !MayGiveAway(otherUser, otherUser)) continue;
    auto dir = FreshDir("owner");
    fs::path file = dir / "PARVENNA.SAV";
    std::ofstream(file, std::ios::binary) << "1 1 1\r\n";
    if (c.otherOwner) {
      ASSERT_EQ(chown(file.c_str(), otherUser, otherUser), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), c.before), 0);
    ASSERT_EQ(ReplaceFile(file.string(), "2 0 0\r\n"), 0);
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_gid, getegid());
    EXPECT_EQ(info.st_mode & 07777, c.after);
    EXPECT_EQ(FileBytes(file), "2 0 0\r\n");
  }
}

fs::perms Mode(const fs::path& path) { return fs::symlink_status(path).permissions(); }

struct TargetCase {
  const char* what;
  const char* link;      // where PARVENNA.SAV points, nullptr for a plain file
  const char* replaced;  // the file that must hold the new line, relative to the folder
  fs::perms mode;        // of the replaced file before and after
};

TEST(SettingsTargets, ALinkStaysALinkAndTheModeStays) {
  const TargetCase cases[] = {
      {"private file", nullptr, "PARVENNA.SAV", fs::perms(0600)},
      {"group-readable file", nullptr, "PARVENNA.SAV", fs::perms(0640)},
      {"link into a subfolder", "sub/real.sav", "sub/real.sav", fs::perms(0644)},
      {"link to another folder by its full path", "@elsewhere/real.sav", "elsewhere/real.sav",
       fs::perms(0604)},
      {"link to a link", "sub/hop", "sub/real.sav", fs::perms(0644)},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("target");
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink("real.sav", dir / "sub/hop");
    std::ofstream(dir / c.replaced, std::ios::binary) << "1 1 1\r\n";
    fs::permissions(dir / c.replaced, c.mode);
    if (c.link) {
      std::string to = c.link[0] == '@' ? (dir / (c.link + 1)).string() : c.link;
      fs::create_symlink(to, dir / "PARVENNA.SAV");
    }
    ASSERT_EQ(ReplaceFile((dir / "PARVENNA.SAV").string(), "7 0 0\r\n"), 0);
    EXPECT_EQ(FileBytes(dir / c.replaced), "7 0 0\r\n");
    EXPECT_EQ(Mode(dir / c.replaced), c.mode);
    EXPECT_EQ(fs::is_symlink(dir / "PARVENNA.SAV"), c.link != nullptr);
    for (const char* folder : {".", "sub", "elsewhere"}) {
      for (const std::string& name : Names(dir / folder)) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << folder << "/" << name;
      }
    }
  }
}

TEST(SettingsTargets, ADanglingLinkGetsItsFile) {
  auto dir = FreshDir("dangling");
  fs::create_directories(dir / "sub");
  fs::create_symlink("sub/new.sav", dir / "PARVENNA.SAV");
  mode_t mask = umask(022);
  int error = ReplaceFile((dir / "PARVENNA.SAV").string(), "3 0 0\r\n");
  umask(mask);
  ASSERT_EQ(error, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "PARVENNA.SAV"));
  EXPECT_EQ(FileBytes(dir / "sub/new.sav"), "3 0 0\r\n");
  EXPECT_EQ(Mode(dir / "sub/new.sav"), fs::perms(0644)) << "a new file takes the umask";
}

// A settings name that is no regular file: start-up takes the defaults without waiting, and
// Save refuses with error 5 and leaves the thing in place.
struct OddCase {
  const char* what;
  void (*make)(const fs::path& file);
  bool (*stillThere)(const fs::path& file);
};

void Fifo(const fs::path& file) { mkfifo(file.c_str(), 0644); }
bool IsFifo(const fs::path& file) { return fs::is_fifo(file); }
void Zero(const fs::path& file) { fs::create_symlink("/dev/zero", file); }
void Random(const fs::path& file) { fs::create_symlink("/dev/urandom", file); }
bool IsLink(const fs::path& file) { return fs::is_symlink(file); }

const std::string saveAndState =
    "seed 11\nmouse 300 200 0\nstate start.json\nmouse 490 344 1\nmouse 490 344 0\n"
    "mouse 480 344 1\nmouse 480 344 0\n";

TEST(SettingsOddFiles, DefaultsAtOnceAndSaveRefuses) {
  const std::string denied = "Runtime error 5: cannot write PARVENNA.SAV (access denied)\n";
  const OddCase cases[] = {
      {"a FIFO", Fifo, IsFifo},
      {"a link to /dev/zero", Zero, IsLink},
      {"a link to /dev/urandom", Random, IsLink},
  };
  for (const OddCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FreshDir("odd");
    c.make(dir / "PARVENNA.SAV");
    Spawned run = SpawnWithScript(dir, saveAndState);
    ASSERT_FALSE(run.timedOut) << "start-up waited";
    EXPECT_EQ(run.code, 5) << run.err;
    EXPECT_EQ(run.out, denied);
    EXPECT_NE(FileBytes(dir / "start.json").find("\"dealRule\":2"), std::string::npos)
        << "the defaults";
    EXPECT_TRUE(c.stillThere(dir / "PARVENNA.SAV"));
  }
}

TEST(SettingsOddFiles, AHugeFileIsJudgedByItsStart) {
  auto dir = FreshDir("huge");
  {
    std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "12 1 1\r\n";
  }
  fs::resize_file(dir / "PARVENNA.SAV", 4ull << 30);  // sparse: 4 GiB of zeros after the line
  Spawned run = SpawnWithScript(dir, "mouse 300 200 0\nstate s.json\n");
  fs::remove(dir / "PARVENNA.SAV");
  ASSERT_FALSE(run.timedOut);
  EXPECT_LT(run.peakKilobytes, 512 * 1024) << "read no more than the start";
  EXPECT_EQ(run.code, 3) << run.err;
  std::string state = FileBytes(dir / "s.json");
  EXPECT_NE(state.find("\"bgColour\":12"), std::string::npos) << state;
  EXPECT_NE(state.find("\"beepOn\":false"), std::string::npos) << state;
}

}  // namespace
