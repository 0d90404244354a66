// Another user who owns a folder on the way to root's settings file, or to the runner's dump, in
// a sticky shared folder, swaps it for a link to a folder of root's and back while Saves or
// dumps run, and keeps a set-user-ID decoy in it for them to take after. Needs root, to act as
// the two users.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "file_size_limit.h"
#include "hosts/script/script.h"
#include "pc/files.h"
#include "support/page_script.h"
#include "support/run.h"

namespace fs = std::filesystem;

namespace {

const std::string ours = "7 0 0\r\n";
const std::string rootsLine = "5 1 1 root's own\r\n";
constexpr char decoyPath[] = "PARVENNA.SAV";
constexpr int saves = 300;

// The other user's side, until killed: "theirs" (their folder) and "swap" (their link to root's
// folder) change places, and their decoy goes back into the folder whenever a Save replaced it.
// Only system calls on the shared folder's handle, as after fork.
[[noreturn]] void Attack(int shared, uid_t user, gid_t group) {
  if (setgid(group) != 0 || setuid(user) != 0) _exit(2);
  for (bool swapped = false;; swapped = !swapped) {
    if (renameat2(shared, "theirs", shared, "swap", RENAME_EXCHANGE) != 0) _exit(3);
    int folder = openat(shared, swapped ? "swap" : "theirs", O_PATH | O_DIRECTORY | O_NOFOLLOW);
    struct stat info;
    if (fstatat(folder, decoyPath, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_uid != user) {
      unlinkat(folder, decoyPath, 0);
      int fd = openat(folder, decoyPath, O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        fchmod(fd, 04666);
        close(fd);
      }
    }
    close(folder);
  }
}

// The two users' folders: root's own folder "private", and the sticky shared folder holding
// the other user's folder "theirs", their decoy in it, and their link "swap" to root's folder.
void Prepare(const fs::path& dir, const passwd& user) {
  fs::create_directories(dir / "private");
  fs::permissions(dir / "private", fs::perms(0700));
  std::ofstream(dir / "private/root.sav", std::ios::binary) << rootsLine;
  fs::create_directories(dir / "shared/theirs");
  ASSERT_EQ(chmod((dir / "shared").c_str(), 01777), 0);
  std::ofstream(dir / "shared/theirs" / decoyPath, std::ios::binary);
  fs::create_symlink("../private", dir / "shared/swap");
  for (const char* name : {"theirs", "theirs/PARVENNA.SAV", "swap"}) {
    ASSERT_EQ(lchown((dir / "shared" / name).c_str(), user.pw_uid, user.pw_gid), 0);
  }
  ASSERT_EQ(chmod((dir / "shared/theirs" / decoyPath).c_str(), 04666), 0);
}

// What writes the file: the settings file's Save, which keeps the old file's permission bits, or
// the runner's dump, which gives its file a new file's.
struct Writer {
  const char* what;
  int (*write)(const std::string& path, const std::string& bytes);
  bool keepsMode;
};

// Writes with the file size limited to a few bytes fail while writing, as on a full disk.
void SaveWhileAttacked(const fs::path& file, const Writer& writer, bool full) {
  std::optional<FileSizeLimit> limit;
  if (full) limit.emplace();
  for (int i = 0; i < saves; ++i) writer.write(file.string(), ours);
}

mode_t NewMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Every file under dir as it lies, links not followed: no temporary file of a Save, and each
// file a Save wrote is root's, without a set-user-ID or set-group-ID bit, in the other user's
// folder (the one the Saves were aimed at) and nowhere else; a dump's has a new file's mode.
void ExpectNothingAstray(const fs::path& dir, const Writer& writer) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    std::string where = fs::relative(entry.path(), dir).string();
    EXPECT_EQ(where.find(".tmp"), std::string::npos) << where;
    if (FileBytes(entry.path()) != ours) continue;
    struct stat info;
    ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << where;
    EXPECT_EQ(info.st_mode & 06000, 0u) << where;
    if (!writer.keepsMode) {
      EXPECT_EQ(info.st_mode & 07777, NewMode()) << where;
    }
    EXPECT_TRUE(where == "shared/theirs/PARVENNA.SAV" || where == "shared/swap/PARVENNA.SAV")
        << where;
  }
  std::vector<std::string> rootsNames;
  for (const auto& entry : fs::directory_iterator(dir / "private")) {
    rootsNames.push_back(entry.path().filename());
  }
  EXPECT_EQ(rootsNames, std::vector<std::string>{"root.sav"});
  EXPECT_EQ(FileBytes(dir / "private/root.sav"), rootsLine);
}

TEST(SettingsRaces, AFolderSwappedForALinkMeanwhileChangesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as a second user";
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "needs a second user, nobody";
  if (!MayGiveAway(nobody->pw_uid, nobody->pw_gid)) GTEST_SKIP() << "root here may not give files away";
  const Writer writers[] = {{"Save", ReplaceFile, true}, {"dump", WriteDumpFile, false}};
  for (int round = 0; round < 4; ++round) {
    const Writer& writer = writers[round / 2];
    bool full = round % 2 == 1;
    SCOPED_TRACE(std::string(writer.what) + (full ? "s that fail while writing" : "s that succeed"));
    auto dir = FreshDir("swapped");
    Prepare(dir, *nobody);
    int shared = open((dir / "shared").c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(shared, 0);
    pid_t attacker = fork();
    if (attacker == 0) Attack(shared, nobody->pw_uid, nobody->pw_gid);
    close(shared);
    SaveWhileAttacked(dir / "shared/theirs/PARVENNA.SAV", writer, full);
    kill(attacker, SIGKILL);
    int status = 0;
    waitpid(attacker, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the other user's side stopped early: " << status;
    ExpectNothingAstray(dir, writer);
  }
}

}  // namespace
