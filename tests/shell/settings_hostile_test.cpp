// The settings file against other games saving at the same time, games killed mid-save, and
// names that are links, FIFOs, devices, read-only or huge files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "file_size_limit.h"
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

// What a killed game may leave: our own temporary files, which the next Save removes once no live
// Save holds them, however old or new they look, and look-alikes that are none of ours.
struct LeftoverCase {
  const char* name;
  bool symlink;
  int ageSeconds;  // negative: dated in the future, as by a clock ahead of ours
  bool held;       // a live Save's, locked
  bool removed;
  bool otherOwner = false;  // made another user's, where the test may (as root)
};

TEST(SettingsRaces, TheNextSaveRemovesOnlyOurStaleTemporaries) {
  const LeftoverCase cases[] = {
      {"PARVENNA.SAV.tmpAb3dE9", false, 120, false, true},
      {"PARVENNA.SAV.tmpJust00", false, 0, false, true},      // killed a moment ago
      {"PARVENNA.SAV.tmpAhead0", false, -3600, false, true},  // by a clock an hour ahead
      {"PARVENNA.SAV.tmpQ0q0Q0", false, 3600, true, false},   // a slow Save still writing
      {"PARVENNA.SAV.tmpSkew00", false, -90, true, false},    // a live Save's, its clock ahead
      {"PARVENNA.SAV.tmp", false, 120, false, false},         // not a name of ours
      {"PARVENNA.SAV.tmpAb3dE!", false, 120, false, false},
      {"PARVENNA.SAV.tmpAb3dE9x", false, 120, false, false},
      {"OTHER.SAV.tmpAb3dE9", false, 120, false, false},
      {"PARVENNA.SAV.tmpLnk000", true, 120, false, false},  // a link is not a file we wrote
      {"PARVENNA.SAV.tmpUsr000", false, 120, false, false, true},
  };
  auto dir = FreshDir("stale");
  std::ofstream(dir / "PARVENNA.SAV", std::ios::binary) << "1 2 0\r\n";
  std::ofstream(dir / "kept", std::ios::binary) << "a file of someone else's\n";
  std::set<std::string> expected{"PARVENNA.SAV", "kept"};
  std::vector<int> holds;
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
    if (c.held) {
      holds.push_back(open(path.c_str(), O_WRONLY | O_CLOEXEC));
      ASSERT_EQ(flock(holds.back(), LOCK_EX), 0);
    }
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= c.ageSeconds;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    if (!c.removed) expected.insert(c.name);
  }
  ASSERT_EQ(ReplaceFile(dir / "PARVENNA.SAV", "2 2 0\r\n"), 0);
  for (int fd : holds) close(fd);
  EXPECT_EQ(Names(dir), expected);
  EXPECT_EQ(FileBytes(dir / "kept"), "a file of someone else's\n");
}

// The temporary names in dir.
std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : Names(dir)) {
    if (name.find(".tmp") != std::string::npos) names.push_back(name);
  }
  return names;
}

// Whether a Save holds the file: its lock cannot be had.
bool Held(const fs::path& file) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  bool held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (fd >= 0) close(fd);
  return held;
}

// Stops the saving game saver at a moment it holds its temporary (not the instant between its
// making and its lock); its temporary then.
std::vector<std::string> StopWhileWriting(pid_t saver, const fs::path& dir) {
  std::vector<std::string> temps;
  for (int tries = 0; tries < 5000 && temps.empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(saver, SIGSTOP);
    waitpid(saver, nullptr, WUNTRACED);
    temps = Temporaries(dir);
    if (temps.size() != 1 || !Held(dir / temps[0])) {
      temps.clear();
      kill(saver, SIGCONT);
    }
  }
  return temps;
}

// A game stopped while its Save writes, for as long as a slow disk or a network file system
// could hold it, its temporary dated far in the past or the future: another game's Saves meanwhile
// leave it be, and once it goes on its Save ends well. Killed instead, its temporary goes with the
// next Save.
TEST(SettingsRaces, ASlowOrSkewedSaveKeepsItsFile) {
  const std::string big(8 << 20, '1');  // long enough that a stop finds it writing
  for (int ageSeconds : {3600, -3600}) {
    SCOPED_TRACE(ageSeconds);
    auto dir = FreshDir("slow");
    fs::path file = dir / "PARVENNA.SAV";
    pid_t saver = fork();
    if (saver == 0) {
      while (!fs::exists(dir / "enough")) {
        if (ReplaceFile(file, big) != 0) _exit(1);
      }
      _exit(0);
    }
    std::vector<std::string> temps = StopWhileWriting(saver, dir);
    ASSERT_EQ(temps.size(), 1u) << "never stopped while writing";
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= ageSeconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / temps[0]).c_str(), times, 0), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ReplaceFile(file, Contents(2)), 0);
    EXPECT_EQ(Temporaries(dir), temps) << "the stopped Save's temporary was taken";
    std::ofstream(dir / "enough");
    kill(saver, SIGCONT);
    int status = 0;
    waitpid(saver, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "its Save failed: " << status;
    EXPECT_EQ(FileBytes(file), big);
    fs::remove(dir / "enough");
    // Killed mid-Save instead, it leaves its temporary to the next Save.
    saver = fork();
    if (saver == 0) {
      for (;;) ReplaceFile(file, big);
    }
    ASSERT_EQ(StopWhileWriting(saver, dir).size(), 1u);
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    ASSERT_EQ(ReplaceFile(file, Contents(3)), 0);
    EXPECT_EQ(Names(dir), std::set<std::string>{"PARVENNA.SAV"}) << "the killed one's temporary stayed";
  }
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

// Where a new file cannot take the file's place by rename, the file is written in place, a copy
// of the old bytes kept beside it until the new ones are whole: a mount point, another user's
// file in a sticky folder that the saving user may write, a file with a second name in a folder
// only we write to. A second name in a folder others write to may be another user's plant, and
// is split off as any name is replaced.
struct InPlaceCase {
  const char* what;
  mode_t folderMode;
  bool secondName;  // other.sav is a hard link to PARVENNA.SAV
  bool othersFile;  // PARVENNA.SAV is another user's, 0666, and a user other than root saves
  bool mounted;     // elsewhere.sav is bind-mounted on PARVENNA.SAV, in a mount space of its own
  bool full;        // the write fails, as on a full disk
  int error;
  bool inPlace;
};

// The Save as the case has it, in a process of its own: 77 when the case cannot be made here.
int SaveInPlaceCase(const InPlaceCase& c, const fs::path& dir, const std::string& bytes) {
  pid_t pid = fork();
  if (pid == 0) {
    if (c.mounted && (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                      mount((dir / "elsewhere.sav").c_str(), (dir / "PARVENNA.SAV").c_str(), nullptr, MS_BIND,
                            nullptr) != 0)) {
      _exit(77);
    }
    // From within the folder, which the other user could not reach through the tests' own.
    if (chdir(dir.c_str()) != 0) _exit(77);
    if (c.othersFile && (setgid(otherUser + 1) != 0 || setuid(otherUser + 1) != 0)) _exit(77);
    std::optional<FileSizeLimit> limit;
    if (c.full) limit.emplace();
    _exit(ReplaceFile("PARVENNA.SAV", bytes));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SettingsTargets, WhereRenameCannotReplaceTheFileItIsWrittenInPlace) {
  const InPlaceCase cases[] = {
      {"a second name in our own folder", 0755, true, false, false, false, 0, true},
      {"a second name in a folder others write to", 0777, true, false, false, false, 0, false},
      {"another user's file in a sticky folder", 01777, false, true, false, false, 0, true},
      {"a bind-mounted file", 0755, false, false, true, false, 0, true},
      {"a second name, the write failing", 0755, true, false, false, true, EFBIG, true},
  };
  const std::string before = "5 1", after = "2 0 0\r\n";  // the old line fits the full disk's room
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.othersFile && !MayGiveAway(otherUser, otherUser)) || (c.mounted && geteuid() != 0)) continue;
    auto dir = FreshDir("in-place");
    fs::path file = dir / "PARVENNA.SAV";
    std::ofstream(file, std::ios::binary) << before;
    if (c.secondName) fs::create_hard_link(file, dir / "other.sav");
    if (c.mounted) std::ofstream(dir / "elsewhere.sav", std::ios::binary) << before;
    if (c.othersFile) {
      ASSERT_EQ(chown(file.c_str(), otherUser, otherUser), 0);
      ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    }
    ASSERT_EQ(chmod(dir.c_str(), c.folderMode), 0);
    int code = SaveInPlaceCase(c, dir, after);
    if (code == 77) continue;  // no mount space of its own here
    EXPECT_EQ(code, c.error);
    fs::path kept = c.secondName ? dir / "other.sav" : c.mounted ? dir / "elsewhere.sav" : file;
    EXPECT_EQ(FileBytes(kept), c.error == 0 && c.inPlace ? after : before);
    if (!c.mounted) {
      EXPECT_EQ(FileBytes(file), c.error == 0 ? after : before);
    }
    if (c.othersFile) {
      EXPECT_EQ(fs::status(file).permissions(), fs::perms(0666));
    }
    for (const std::string& name : Names(dir)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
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
