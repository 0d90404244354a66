#include "pc/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <vector>

namespace {

// How many links a path may pass through before it gives up, as the kernel does.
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

// Whether a link owned by owner in folder may be followed, by the kernel's rule for links in
// shared folders (fs.protected_symlinks), which a path we resolve ourselves would escape: in a
// sticky world-writable folder only our own links and the folder owner's are followed.
bool MayFollow(const std::string& folder, uid_t owner) {
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return false;
  bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
  return !shared || owner == geteuid() || owner == info.st_uid;
}

// Puts the names of path in front of the names still to walk.
void PushNames(const std::string& path, std::deque<std::string>& names) {
  std::deque<std::string> mine;
  for (size_t start = 0; start <= path.size();) {
    size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) mine.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  names.insert(names.begin(), mine.begin(), mine.end());
}

std::string FolderOf(const std::string& walked) { return walked.empty() ? "/" : walked; }

void StepUp(std::string& walked) {
  size_t slash = walked.rfind('/');
  if (walked == "." || walked.compare(slash + 1, std::string::npos, "..") == 0) {
    walked += "/..";
  } else if (!walked.empty()) {
    walked.erase(slash);
  }
}

// Puts what the link at path, in the folder walked, names in front of the names still to walk.
int FollowLink(const std::string& path, const struct stat& info, std::string& walked,
               std::deque<std::string>& names) {
  if (!MayFollow(FolderOf(walked), info.st_uid)) return EACCES;
  std::vector<char> text(static_cast<size_t>(info.st_size) + 256);
  ssize_t length = readlink(path.c_str(), text.data(), text.size());
  if (length < 0) return errno;
  if (length == 0) return ENOENT;
  std::string target(text.data(), static_cast<size_t>(length));
  if (target[0] == '/') walked.clear();
  PushNames(target, names);
  return 0;
}

// The path with every link on the way, folders and the file alike, replaced by what it names; a
// link's relative target counts from its own folder. A link the kernel's rule would not follow
// is refused with EACCES. A missing last name is kept, to be created.
int ResolvePath(const std::string& path, std::string& resolved) {
  std::deque<std::string> names;
  PushNames(path, names);
  std::string walked(!path.empty() && path[0] == '/' ? 0 : 1, '.');
  for (int hops = 0; !names.empty();) {
    std::string name = names.front();
    names.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      StepUp(walked);
      continue;
    }
    std::string next = walked + "/" + name;
    struct stat info;
    if (lstat(next.c_str(), &info) != 0) {
      if (errno != ENOENT || !names.empty()) return errno;
      resolved = next;
      return 0;
    }
    if (!S_ISLNK(info.st_mode)) {
      if (!names.empty() && !S_ISDIR(info.st_mode)) return ENOTDIR;
      walked = next;
      continue;
    }
    if (++hops > linkLimit) return ELOOP;
    if (int error = FollowLink(next, info, walked, names); error != 0) return error;
  }
  resolved = walked;
  return 0;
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
  existed = lstat(target.c_str(), &info) == 0;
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
  std::string target;
  int error = ResolvePath(path, target);
  if (error != 0) return error;
  // Without O_NONBLOCK a FIFO would wait here for a writer; a link put there since it was
  // resolved is not followed.
  int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return 0;
  }
  opened = true;
  error = ReadUpTo(fd, limit, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

int ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string target;
  int error = ResolvePath(path, target);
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
