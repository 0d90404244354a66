// Dumps as parvenna-script leaves them when it is stopped, when the disk fills up, and when the
// path is not a file to write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "support/spawn.h"
#include "support/page_script.h"
#include "support/run.h"

namespace fs = std::filesystem;

namespace {

const std::string pressExit = "mouse 610 344 1\nmouse 610 344 0\n";

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What the folder holds but for the script and the runner's own outputs.
std::vector<std::string> Strays(const fs::path& dir) {
  // s.pgm is left out too, since the tests check its bytes themselves; whatever remains, such as a
  // half-written temporary file, is a stray.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name != "run.script" && name != "out.txt" && name != "err.txt" && name != "s.pgm") {
      names.push_back(name);
    }
  }
  return names;
}

TEST(Dumps, AStopLeavesTheOldDumpOrTheNewOne) {
  fs::path dir = FreshDir("stopped");
  std::string dumps = "mouse 300 100 0\n";
  // The dumps all show the same screen, so each complete one has the same bytes. Repeating them
  // 400 times keeps the run writing for long enough to be stopped in the middle.
  for (int k = 0; k < 400; ++k) dumps += "screen s.pgm\n";
  Write(dir / "run.script", dumps + pressExit);
  ASSERT_EQ(SpawnScript(dir, {"run.script"}).code, 0);
  // The reference comes from a run that was not stopped.
  std::string whole = FileBytes(dir / "s.pgm");
  ASSERT_EQ(whole.size(), 14u + 640 * 350);
  int stopped = 0;
  for (int run = 0; run < 60; ++run) {
    SpawnLimits limits;
    limits.stopSignal = SIGTERM;
    // The delay grows from 2000 to 2000 + 600 * 59 = 37400 microseconds, to hit different moments
    // of the writing.
    limits.stopAfterMicroseconds = 2000 + 600 * run;
    Spawned spawned = SpawnLimited(dir, {"run.script"}, limits);
    // A run that finishes before its delay is up is not counted.
    stopped += spawned.signal == SIGTERM;
    // Old and new dumps are identical, so any difference here means a partly written file.
    ASSERT_EQ(FileBytes(dir / "s.pgm"), whole) << "stopped after " << limits.stopAfterMicroseconds << " us";
    ASSERT_EQ(Strays(dir), std::vector<std::string>{});
  }
  // Without one real stop the loop would have proved nothing.
  EXPECT_GT(stopped, 0) << "no run was stopped while it wrote";
}

TEST(Dumps, AFailedWriteLeavesTheOldDump) {
  for (const char* dump : {"state s.pgm", "screen s.pgm", "png s.pgm"}) {
    SCOPED_TRACE(dump);
    fs::path dir = FreshDir("capped");
    // The old content differs from any dump, so even a partial overwrite would show.
    std::string old(512, 'o');
    Write(dir / "s.pgm", old);
    Write(dir / "run.script", std::string("mouse 300 100 0\n") + dump + "\n" + pressExit);
    SpawnLimits limits;
    // The limit has to stay below the size of all three dumps; the screen alone takes 224014
    // bytes.
    limits.fileKilobytes = 1;
    Spawned spawned = SpawnLimited(dir, {"run.script"}, limits);
    EXPECT_EQ(spawned.code, 2);
    EXPECT_EQ(spawned.err, "line 2: cannot write s.pgm: File too large\n");
    EXPECT_EQ(FileBytes(dir / "s.pgm"), old);
    EXPECT_EQ(Strays(dir), std::vector<std::string>{});
  }
}

// A dump goes the settings file's way: through a link to the file it names, the link kept; the
// new file is ours with a new file's mode, whatever the old one's owner and mode; a dangling
// link's file is made; a file that no one may write is refused, as Save refuses it.
struct TargetCase {
  const char* what;
  const char* link;       // where link.pgm points, nullptr to dump to s.pgm itself
  mode_t oldMode;         // of s.pgm before, 0 for none
  bool othersFile;        // s.pgm is another user's, where the test may (as root)
  const char* written;    // the file the dump must be in, nullptr when refused
};

TEST(Dumps, ADumpIsANewFileOfOursAndKeepsTheLink) {
  const TargetCase cases[] = {
      {"our own file, 0640", nullptr, 0640, false, "s.pgm"},
      {"another user's set-user-ID file", nullptr, 04666, true, "s.pgm"},
      {"a link to a file", "s.pgm", 0600, false, "s.pgm"},
      {"a dangling link", "sub/new.pgm", 0, false, "sub/new.pgm"},
      {"a file no one may write", nullptr, 0444, false, nullptr},
  };
  mode_t mask = umask(022);
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.othersFile && !MayGiveAway(4321, 4321)) continue;
    fs::path dir = FreshDir("target");
    fs::create_directory(dir / "sub");
    if (c.oldMode != 0) {
      Write(dir / "s.pgm", "old");
      if (c.othersFile) {
        ASSERT_EQ(chown((dir / "s.pgm").c_str(), 4321, 4321), 0);
      }
      ASSERT_EQ(chmod((dir / "s.pgm").c_str(), c.oldMode), 0);
    }
    std::string name = c.link ? "link.pgm" : "s.pgm";
    if (c.link) fs::create_symlink(c.link, dir / name);
    Write(dir / "run.script", "mouse 300 100 0\nscreen " + name + "\n" + pressExit);
    Spawned spawned = SpawnScript(dir, {"run.script"});
    EXPECT_EQ(fs::is_symlink(dir / name), c.link != nullptr);
    if (c.written == nullptr) {
      EXPECT_EQ(spawned.code, 2);
      EXPECT_EQ(spawned.err, "line 2: cannot write s.pgm: Permission denied\n");
      EXPECT_EQ(FileBytes(dir / "s.pgm"), "old");
      continue;
    }
    EXPECT_EQ(spawned.code, 0) << spawned.err;
    EXPECT_EQ(FileBytes(dir / c.written).size(), 14u + 640 * 350);
    struct stat info {};
    ASSERT_EQ(lstat((dir / c.written).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(info.st_uid, geteuid());
  }
  umask(mask);
}

// A run killed while it writes leaves its temporary, which the next run writing there removes.
TEST(Dumps, AKilledDumpsTemporaryGoesWithTheNextRun) {
  fs::path dir = FreshDir("killed");
  std::string dumps = "mouse 300 100 0\n";
  for (int k = 0; k < 400; ++k) dumps += "screen s.pgm\n";
  Write(dir / "run.script", dumps + pressExit);
  int left = 0;
  for (int run = 0; run < 40 && left == 0; ++run) {
    SpawnLimits limits;
    limits.stopSignal = SIGKILL;
    limits.stopAfterMicroseconds = 2000 + 600 * run;
    SpawnLimited(dir, {"run.script"}, limits);
    left = static_cast<int>(Strays(dir).size());
  }
  ASSERT_GT(left, 0) << "no run was killed while it wrote";
  Write(dir / "once.script", "mouse 300 100 0\nscreen s.pgm\n" + pressExit);
  ASSERT_EQ(SpawnScript(dir, {"once.script"}).code, 0);
  EXPECT_EQ(Strays(dir), std::vector<std::string>{"once.script"});
}

// A name as long as a folder takes leaves no room for a temporary's ending: the temporary's
// name starts with the name's first part instead.
TEST(Dumps, TheLongestNameIsWritten) {
  fs::path dir = FreshDir("long");
  std::string name(255, 'n');
  Write(dir / "run.script", "mouse 300 100 0\nscreen " + name + "\n" + pressExit);
  Spawned spawned = SpawnScript(dir, {"run.script"});
  EXPECT_EQ(spawned.code, 0) << spawned.err;
  EXPECT_EQ(FileBytes(dir / name).size(), 14u + 640 * 350);
}

TEST(Dumps, WhatIsNoFileIsRefusedWithoutWaiting) {
  fs::path dir = FreshDir("fifo");
  // Opening a pipe for writing normally blocks until someone reads it, and nobody does here; the
  // time limit of 10 below turns such a wait into a failure.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const std::pair<std::string, std::string> cases[] = {
      {"state pipe", "line 2: cannot write pipe: not a regular file\n"},
      {"png pipe", "line 2: cannot write pipe: not a regular file\n"},
      {"screen /dev/null", "line 2: cannot write /dev/null: not a regular file\n"},
      {"state folder", "line 2: cannot write folder: Is a directory\n"},
  };
  for (const auto& [dump, err] : cases) {
    SCOPED_TRACE(dump);
    Write(dir / "run.script", "mouse 300 100 0\n" + dump + "\n" + pressExit);
    Spawned spawned = SpawnScript(dir, {"run.script"}, false, 10);
    EXPECT_FALSE(spawned.timedOut);
    EXPECT_EQ(spawned.code, 2);
    EXPECT_EQ(spawned.err, err);
  }
}

}  // namespace
