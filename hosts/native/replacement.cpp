/*
 * Makes the temporary file that new contents go into before it is renamed over the old one, and
 * clears away those left behind. Both jobs share one name pattern: what UniqueName builds,
 * IsReplacementName must recognise, so a change to the pattern has to reach both. Files are
 * reached through the folder's handle, not by a path.
 */
#include "hosts/native/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

// A temporary file this much older than now belongs to a Save that was killed.
constexpr time_t staleAfterSeconds = 60;
constexpr char infix[] = ".tmp";
constexpr char uniqueLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t uniqueLength = 6;
constexpr int createAttempts = 100;

bool IsUniquePart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// base, ".tmp", then six letters or digits.
bool IsReplacementName(const std::string& name, const std::string& base) {
  std::string stem = base + infix;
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
  name = base + infix;
  // The - 1 leaves out the string's closing zero, so 62 letters remain: a byte of 255 gives 255 %
  // 62 = 7, the letter H.
  for (unsigned char r : random) name += uniqueLetters[r % (sizeof uniqueLetters - 1)];
  return 0;
}

}  // namespace

int CreateReplacement(const Place& place, std::string& name) {
  for (int attempt = 0; attempt < createAttempts; ++attempt) {
    if (int error = UniqueName(place.name, name); error != 0) {
      errno = error;
      return -1;
    }
    // O_EXCL fails with EEXIST on a name already there, even a link, and the loop draws another;
    // other errors end it at once.
    int fd = openat(place.folder.fd, name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void RemoveStaleReplacements(const Place& place) {
  // WalkTo opens the folder with O_PATH, which cannot be listed, so it is opened again for
  // reading.
  int listing = openat(place.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return;
  }
  time_t cutoff = std::time(nullptr) - staleAfterSeconds;
  while (dirent* entry = readdir(dir)) {
    if (!IsReplacementName(entry->d_name, place.name)) continue;
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_mtime < cutoff) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  // Closes listing too, which fdopendir took over.
  closedir(dir);
}
