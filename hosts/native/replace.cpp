#include "hosts/native/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "hosts/native/in_place.h"
#include "hosts/native/temporary.h"
#include "hosts/native/walk.h"
#include "hosts/native/whole_file.h"

namespace {

// Why writing the file would be refused, or 0: it has no write permission for anyone (which
// stops even root, as a read-only attribute would), or none for us, or its file system is
// mounted read-only.
int WriteRefusal(const Place& place, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return EACCES;
  return faccessat(place.folder.fd, place.name.c_str(), W_OK, 0) == 0 ? 0 : errno;
}

// Only a regular file that could be written is replaced; existed tells whether there is one.
int CheckTarget(const Place& place, const ReplaceWay& way, struct stat& info, bool& existed) {
  existed = fstatat(place.folder.fd, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!existed) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return way.notRegular;
  return WriteRefusal(place, info);
}

bool IsOurGroup(gid_t group) {
  if (group == getegid()) return true;
  int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
  count = getgroups(count, groups.data());
  return count > 0 && std::find(groups.begin(), groups.begin() + count, group) != groups.end();
}

// The replacement is ours: it takes the old file's permission bits alone where the way keeps
// them, so that neither another user's ownership nor a set-user-ID, set-group-ID or sticky bit
// reaches a file we wrote; the old group is kept where it is one of ours.
void TakeOver(int fd, bool existed, const struct stat& old, const ReplaceWay& way) {
  bool keep = existed && way.keepMode;
  if (keep && IsOurGroup(old.st_gid)) {
    [[maybe_unused]] int kept = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  fchmod(fd, keep ? old.st_mode & 0777 : NewFileMode());
}

// The rename already took effect when this runs, so a failure to sync the folder is not
// reported as a failed write.
void SyncFolder(const Place& place) {
  int fd = openat(place.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The bytes into a temporary file beside the file, then renamed over it; the temporary file is
// gone again whatever fails. Its lock is held until its name is gone, renamed or removed. Where
// the name cannot be replaced, or a rename would split the file from its other names, the file
// is written in place instead.
int Replace(const Place& place, const std::string& bytes, const ReplaceWay& way) {
  struct stat old;
  bool existed = false;
  if (int error = CheckTarget(place, way, old, existed); error != 0) return error;
  RemoveStaleReplacements(place);
  if (existed && KeepsItsOtherNames(place, old)) return WriteInPlace(place, old, bytes);
  std::string temp;
  int fd = CreateReplacement(place, temp);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (error == 0) TakeOver(fd, existed, old, way);
  int folder = place.folder.fd;
  if (error == 0 && renameat(folder, temp.c_str(), folder, place.name.c_str()) != 0) error = errno;
  if (error != 0) unlinkat(folder, temp.c_str(), 0);
  ReplacementDone();
  close(fd);
  if (existed && error != 0 && RenameRefusedForTheName(place, old, error)) return WriteInPlace(place, old, bytes);
  if (error == 0) SyncFolder(place);
  return error;
}

}  // namespace

int ReplaceWhole(const std::string& path, const std::string& bytes, const ReplaceWay& way) {
  Place place;
  int error = WalkTo(path, way.makeFolders, place);
  if (error == 0) error = Replace(place, bytes, way);
  if (error != 0) RemoveMadeFolders(place);
  return error;
}
