// The settings file on a desktop: every use of the file goes through the handle of the folder
// the walk checked, so a folder swapped for a link on the way meanwhile changes nothing.
#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "hosts/native/replacement.h"
#include "hosts/native/walk.h"

namespace {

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

// Why writing the file would be refused, or 0: it has no write permission for anyone (which
// stops even root, as a read-only attribute would), or none for us, or its file system is
// mounted read-only.
int WriteRefusal(const Place& place, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return EACCES;
  return faccessat(place.folder.fd, place.name.c_str(), W_OK, 0) == 0 ? 0 : errno;
}

// Only a regular file that could be written is replaced; existed tells whether there is one.
int CheckTarget(const Place& place, struct stat& info, bool& existed) {
  existed = fstatat(place.folder.fd, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!existed) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EACCES;
  return WriteRefusal(place, info);
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool IsOurGroup(gid_t group) {
  if (group == getegid()) return true;
  int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
  count = getgroups(count, groups.data());
  return count > 0 && std::find(groups.begin(), groups.begin() + count, group) != groups.end();
}

// The replacement is ours and takes the old file's permission bits alone, so that neither
// another user's ownership nor a set-user-ID, set-group-ID or sticky bit reaches a file we
// wrote; the old group is kept where it is one of ours.
void TakeOver(int fd, bool existed, const struct stat& old) {
  if (existed && IsOurGroup(old.st_gid)) {
    [[maybe_unused]] int kept = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  fchmod(fd, existed ? old.st_mode & 0777 : NewFileMode());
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

// The rename already took effect when this runs, so a failure to sync the folder is not
// reported as a failed Save.
void SyncFolder(const Place& place) {
  int fd = openat(place.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The bytes into a temporary file beside the file, then renamed over it; the temporary file is
// gone again whatever fails.
int Replace(const Place& place, const std::string& bytes) {
  struct stat old;
  bool existed = false;
  if (int error = CheckTarget(place, old, existed); error != 0) return error;
  RemoveStaleReplacements(place);
  std::string temp;
  int fd = CreateReplacement(place, temp);
  if (fd < 0) return errno;
  TakeOver(fd, existed, old);
  int error = WriteAndSync(fd, bytes);
  int folder = place.folder.fd;
  if (error == 0 && renameat(folder, temp.c_str(), folder, place.name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlinkat(folder, temp.c_str(), 0);
    return error;
  }
  SyncFolder(place);
  return 0;
}

}  // namespace

int ReadFileHead(const std::string& path, size_t limit, std::string& bytes, bool& opened) {
  bytes.clear();
  opened = false;
  Place place;
  if (int error = WalkTo(path, false, place); error != 0) return error;
  // Without O_NONBLOCK a FIFO would wait here for a writer; a link put there since the walk is
  // not followed.
  int fd = openat(place.folder.fd, place.name.c_str(),
                  O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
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
  Place place;
  int error = WalkTo(path, true, place);
  if (error == 0) error = Replace(place, bytes);
  if (error != 0) RemoveMadeFolders(place);
  return error;
}
