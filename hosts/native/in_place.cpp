#include "hosts/native/in_place.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "hosts/native/temporary.h"
#include "hosts/native/whole_file.h"

namespace {

// Far above any settings file or dump; a larger file is not copied to be written in place.
constexpr off_t mostCopied = off_t{64} << 20;
// How long another writer in place may hold the file before this one gives up.
constexpr int lockTries = 200;
constexpr auto lockPause = std::chrono::milliseconds(10);

int ReadAt(int fd, off_t size, std::string& bytes) {
  bytes.assign(static_cast<size_t>(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got == 0) break;
    if (got > 0) {
      done += static_cast<size_t>(got);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  bytes.resize(done);
  return 0;
}

// The file's bytes become bytes, flushed to the disk.
int Overwrite(int fd, const std::string& bytes) {
  int error = lseek(fd, 0, SEEK_SET) == 0 ? WriteAll(fd, bytes) : errno;
  if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  return error;
}

// Another game writing the file in place holds its lock for as long as one write takes.
int LockFile(int fd) {
  for (int attempt = 0; attempt < lockTries; ++attempt) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return 0;  // no locks there: write unlocked
    std::this_thread::sleep_for(lockPause);
  }
  return EAGAIN;
}

// The file still as checked, opened for reading and writing without following a link.
int OpenChecked(const Place& place, const struct stat& old, int& fd, off_t& size) {
  fd = openat(place.folder.fd, place.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != old.st_dev || info.st_ino != old.st_ino) {
    close(fd);
    return EAGAIN;  // changed since it was checked
  }
  if (info.st_size > mostCopied) {
    close(fd);
    return EFBIG;
  }
  size = info.st_size;
  return 0;
}

// A copy of the old bytes beside the file, on the disk before the file changes, and held (its
// lock kept, fd left open) until the file is whole again, so that no other Save takes it for a
// killed one's meanwhile; a stop signal leaves it behind. copy is its name, empty when it could
// not be made.
int KeepCopy(const Place& place, const std::string& bytes, std::string& copy, int& fd) {
  fd = CreateReplacement(place, copy);
  ReplacementDone();
  if (fd < 0) {
    copy.clear();
    return errno;
  }
  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (error != 0) {
    unlinkat(place.folder.fd, copy.c_str(), 0);
    copy.clear();
    close(fd);
    fd = -1;
  }
  return error;
}

bool IsOnlyOurs(const struct stat& folder) {
  uid_t us = geteuid();
  return (folder.st_uid == us || folder.st_uid == 0) && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool KeepsItsOtherNames(const Place& place, const struct stat& old) {
  struct stat folder;
  return old.st_nlink > 1 && old.st_uid == geteuid() && fstat(place.folder.fd, &folder) == 0 && IsOnlyOurs(folder);
}

bool RenameRefusedForTheName(const Place& place, const struct stat& old, int error) {
  if (error == EBUSY) return true;
  struct stat folder;
  return (error == EPERM || error == EACCES) && old.st_uid != geteuid() && fstat(place.folder.fd, &folder) == 0 &&
         (folder.st_mode & S_ISVTX) != 0;
}

int WriteInPlace(const Place& place, const struct stat& old, const std::string& bytes) {
  int fd = -1;
  off_t size = 0;
  if (int error = OpenChecked(place, old, fd, size); error != 0) return error;
  std::string before, copy;
  int copyFd = -1;
  int error = LockFile(fd);
  if (error == 0) error = ReadAt(fd, size, before);
  if (error == 0) error = KeepCopy(place, before, copy, copyFd);
  if (error == 0) error = Overwrite(fd, bytes);
  if (error != 0 && !copy.empty() && Overwrite(fd, before) != 0) copy.clear();  // the copy is all there is
  if (!copy.empty()) unlinkat(place.folder.fd, copy.c_str(), 0);
  if (copyFd >= 0) close(copyFd);
  close(fd);
  return error;
}
