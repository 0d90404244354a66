// The settings file on a desktop: every use of the file goes through the handle of the folder
// the walk checked, so a folder swapped for a link on the way meanwhile changes nothing.
#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "hosts/native/replace.h"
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
  return ReplaceWhole(path, bytes, {true, true, EACCES});
}
