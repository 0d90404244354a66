#include "pc/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// How many links ReplaceFile follows before it gives up, as the kernel does.
constexpr int linkLimit = 40;
// A temporary file this much older than now belongs to a save that was killed.
constexpr time_t staleAfterSeconds = 60;
constexpr char replacementInfix[] = ".tmp";
constexpr size_t uniqueLength = 6;  // the XXXXXX of mkstemp

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsUniquePart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// base, ".tmp", then the six letters or digits mkstemp chose.
bool IsReplacementName(const std::string& name, const std::string& base) {
  std::string stem = base + replacementInfix;
  if (name.size() != stem.size() + uniqueLength || name.compare(0, stem.size(), stem) != 0) {
    return false;
  }
  for (size_t i = stem.size(); i < name.size(); ++i) {
    if (!IsUniquePart(name[i])) return false;
  }
  return true;
}

int ReadUpTo(int fd, size_t limit, std::string& bytes) {
  std::vector<char> buffer(limit);
  size_t done = 0;
  while (done < limit) {
    ssize_t got = read(fd, buffer.data() + done, limit - done);
    if (got == 0) break;
    if (got > 0) {
      done += static_cast<size_t>(got);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  bytes.assign(buffer.data(), done);
  return 0;
}

// The file a chain of symbolic links ends at; a link's relative target counts from its own
// directory. A missing final name is returned as it stands, to be created.
int ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop <= linkLimit; ++hop) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::vector<char> text(static_cast<size_t>(info.st_size) + 256);
    ssize_t length = readlink(target.c_str(), text.data(), text.size());
    if (length < 0) return errno;
    std::string next(text.data(), static_cast<size_t>(length));
    target = !next.empty() && next[0] == '/' ? next : DirectoryOf(target) + "/" + next;
  }
  return ELOOP;
}

// Why writing the file would be refused, or 0: it has no write permission for anyone (which
// stops even root, as a read-only attribute would), or none for us, or its file system is
// mounted read-only.
int WriteRefusal(const std::string& path, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return EACCES;
  return access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// Only a regular file that could be written is replaced; existed tells whether there is one.
int CheckTarget(const std::string& target, struct stat& info, bool& existed) {
  existed = stat(target.c_str(), &info) == 0;
  if (!existed) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EACCES;
  return WriteRefusal(target, info);
}

// Temporary files of ours left behind by saves that were killed; live ones are seconds old.
void RemoveStaleReplacements(const std::string& target) {
  DIR* dir = opendir(DirectoryOf(target).c_str());
  if (dir == nullptr) return;
  std::string base = BaseOf(target);
  time_t cutoff = std::time(nullptr) - staleAfterSeconds;
  while (dirent* entry = readdir(dir)) {
    if (!IsReplacementName(entry->d_name, base)) continue;
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_mtime < cutoff) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  closedir(dir);
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The replacement looks like the file it replaces; an owner we may not give it is left as is.
void TakeOver(int fd, bool existed, const struct stat& old) {
  if (existed && (old.st_uid != geteuid() || old.st_gid != getegid()) &&
      fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  fchmod(fd, existed ? old.st_mode & 07777 : NewFileMode());
}

int WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      done += static_cast<size_t>(put);
    } else if (put == 0) {
      return EIO;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int WriteAndSync(int fd, const std::string& bytes) {
  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The rename already took effect when this runs, so a failure to sync the directory is not
// reported as a failed save.
void SyncDirectory(const std::string& path) {
  int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int ReadFileHead(const std::string& path, size_t limit, std::string& bytes, bool& opened) {
  bytes.clear();
  opened = false;
  // Without O_NONBLOCK a FIFO would wait here for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return 0;
  }
  opened = true;
  int error = ReadUpTo(fd, limit, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

int ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string target;
  int error = ResolveLinks(path, target);
  struct stat old;
  bool existed = false;
  if (error == 0) error = CheckTarget(target, old, existed);
  if (error != 0) return error;
  RemoveStaleReplacements(target);
  std::string temp = target + replacementInfix + std::string(uniqueLength, 'X');
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  TakeOver(fd, existed, old);
  error = WriteAndSync(fd, bytes);
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return error;
  }
  SyncDirectory(target);
  return 0;
}
