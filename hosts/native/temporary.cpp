#include "hosts/native/temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace {

constexpr char infix[] = ".tmp";
constexpr char uniqueLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t uniqueLength = 6;
constexpr int createAttempts = 100;

// The temporary being written, for a stop handler to take away: named before it exists, so that
// no moment leaves it behind.
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
volatile sig_atomic_t pending = 0;

// A name too long for the folder is never made, and so never noted.
void NotePending(int folder, const std::string& name) {
  pending = 0;
  if (name.size() >= sizeof pendingName) return;
  pendingFolder = folder;
  std::memcpy(pendingName, name.c_str(), name.size() + 1);
  pending = 1;
}

bool IsUniquePart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The start of a temporary's name: base, cut short where the whole name would be longer than a
// folder takes, then ".tmp".
std::string Stem(const std::string& base) {
  return base.substr(0, NAME_MAX - (sizeof infix - 1) - uniqueLength) + infix;
}

// The stem, then six letters or digits.
bool IsReplacementName(const std::string& name, const std::string& base) {
  std::string stem = Stem(base);
  if (name.size() != stem.size() + uniqueLength || name.compare(0, stem.size(), stem) != 0) {
    return false;
  }
  for (size_t i = stem.size(); i < name.size(); ++i) {
    if (!IsUniquePart(name[i])) return false;
  }
  return true;
}

int UniqueName(const std::string& base, std::string& name) {
  unsigned char random[uniqueLength];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return EAGAIN;
  name = Stem(base);
  for (unsigned char r : random) name += uniqueLetters[r % (sizeof uniqueLetters - 1)];
  return 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name in folder is still the file open as fd.
bool StillNamed(int folder, const std::string& name, int fd) {
  struct stat named, held;
  return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &held) == 0 &&
         SameFile(named, held);
}

int Lock(int fd, int how) {
  while (flock(fd, how) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// A temporary that no one holds may be taken away between its making and its lock; the lock is
// only ours once the name is still the file it was taken on. Where the file system has no locks,
// no one else can take the lock either, and so no temporary there is ever taken for a stale one.
int CreateLocked(const Place& place, const std::string& name) {
  NotePending(place.folder.fd, name);
  int fd = openat(place.folder.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    ReplacementDone();
    return -1;
  }
  Lock(fd, LOCK_EX);
  if (StillNamed(place.folder.fd, name, fd)) return fd;
  close(fd);
  ReplacementDone();
  errno = EEXIST;  // taken for a stale one: another name
  return -1;
}

// A file under a name of ours that may be a killed writer's: opened without waiting or following,
// for writing where its mode lets us (a lock over a network file system needs that), else for
// reading; -1 when it is not our own regular file.
int OpenLeftover(int folder, const char* name) {
  // Looked at first, so that nothing but our own regular file is ever opened.
  struct stat named;
  if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
      named.st_uid != geteuid()) {
    return -1;
  }
  int fd = openat(folder, name, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int CreateReplacement(const Place& place, std::string& name) {
  for (int attempt = 0; attempt < createAttempts; ++attempt) {
    if (int error = UniqueName(place.name, name); error != 0) {
      errno = error;
      return -1;
    }
    int fd = CreateLocked(place, name);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void ReplacementDone() { pending = 0; }

void RemovePendingReplacement() {
  if (pending) unlinkat(pendingFolder, pendingName, 0);
}

// A leftover is removed only while we hold its lock and the name is still that file, so a writer
// that locks it after we looked finds its name gone and takes another.
void RemoveStaleReplacements(const Place& place) {
  int listing = openat(place.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return;
  }
  while (dirent* entry = readdir(dir)) {
    if (!IsReplacementName(entry->d_name, place.name)) continue;
    int fd = OpenLeftover(dirfd(dir), entry->d_name);
    if (fd < 0) continue;
    if (Lock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dirfd(dir), entry->d_name, fd)) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
    close(fd);
  }
  closedir(dir);
}
