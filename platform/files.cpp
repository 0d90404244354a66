/*
 * Reads and replaces whole files through POSIX descriptors, passing failures back as errno values,
 * with 0 for success. A replacement runs in a fixed order: create the temporary file, write, sync,
 * close, rename, sync the directory. Once the temporary file exists, a failure up to and including
 * the rename removes it and leaves the old file in place.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

static bool IsDirectory(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

static int ReadAll(int fd, std::string& bytes) {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got > 0) {
      bytes.append(buffer, static_cast<size_t>(got));
    } else if (errno != EINTR) {
      // EINTR means a signal came before any byte was read, so the loop simply tries again.
      return errno;
    }
  }
}

int ReadWholeFile(const std::string& path, std::string& bytes, bool& opened) {
  bytes.clear();
  opened = false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Opening a directory read-only succeeds, so it is caught here, while opened is still false.
  if (IsDirectory(fd)) {
    close(fd);
    return EISDIR;
  }
  opened = true;
  int error = ReadAll(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

std::string ReplacementName(const std::string& path) { return path + ".tmp"; }

static std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // "a.cfg" gives ".", "/a.cfg" gives "/" and "/etc/a.cfg" gives "/etc".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

static int WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      // write may take fewer bytes than offered; the next round goes on from done.
      done += static_cast<size_t>(put);
    } else if (put == 0) {
      return EIO;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// A fresh file every time, so a leftover of an interrupted save (or a link planted there) is
// never written through.
static int CreateFresh(const std::string& name, int& fd) {
  if (unlink(name.c_str()) != 0 && errno != ENOENT) return errno;
  fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd >= 0 ? 0 : errno;
}

static int WriteAndSync(int fd, const std::string& bytes) {
  int error = WriteAll(fd, bytes);
  // The data must reach the disk before the rename, or a crash could leave path naming an
  // incomplete file.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The rename already took effect when this runs, so a failure to sync the directory is not
// reported as a failed save.
static void SyncDirectory(const std::string& path) {
  int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string temp = ReplacementName(path);
  int fd = -1;
  int error = CreateFresh(temp, fd);
  if (error != 0) return error;
  error = WriteAndSync(fd, bytes);
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return error;
  }
  SyncDirectory(path);
  return 0;
}
