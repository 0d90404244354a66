#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hosts/common/png.h"
#include "hosts/script/script.h"
#include "pc/graphics.h"

namespace {

// The temporary file being written, for the stop handler to take away.
char pendingName[PATH_MAX + 16];
volatile sig_atomic_t pending = 0;

void StopWriting(int signal) {
  if (pending) unlink(pendingName);
  raise(signal);  // the default action, restored on entry
}

// A new dump is made as the process's own files are.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

int WriteAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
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

// The file a dump replaces: through a link the file it names, so that the link stays; a path
// that is there must be a regular file, which never blocks and is never a device.
int Target(const std::string& path, std::string& target, mode_t& mode) {
  target = path;
  mode = NewFileMode();
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  // A file the dump could not have been written into is not replaced either.
  if (access(path.c_str(), W_OK) != 0) return errno;
  mode = info.st_mode & 0777;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) target = resolved;
  return 0;
}

// The bytes go to a temporary file beside the target, renamed over it once whole: a stop or a
// full disk leaves the old dump or the new one.
int Replace(const std::string& target, mode_t mode, const std::string& bytes) {
  size_t slash = target.rfind('/');
  std::string name = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".parvenna-XXXXXX";
  if (name.size() >= sizeof pendingName) return ENAMETOOLONG;
  // Named for the stop handler before it exists, so that no moment leaves it behind.
  std::memcpy(pendingName, name.c_str(), name.size() + 1);
  pending = 1;
  int fd = mkostemp(pendingName, O_CLOEXEC);
  if (fd < 0) {
    pending = 0;
    return errno;
  }
  int error = fchmod(fd, mode) != 0 ? errno : WriteAll(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(pendingName, target.c_str()) != 0) error = errno;
  if (error != 0) unlink(pendingName);
  pending = 0;
  return error;
}

}  // namespace

void CatchDumpStops() {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // left ignored, as by nohup
    struct sigaction action {};
    action.sa_handler = StopWriting;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

int WriteDumpFile(const std::string& path, const std::string& bytes) {
  std::string target;
  mode_t mode = 0;
  int error = Target(path, target, mode);
  return error != 0 ? error : Replace(target, mode, bytes);
}

int WriteScreenPGM(const std::string& path) {
  std::string file = "P5\n640 350\n15\n";
  file.append(reinterpret_cast<const char*>(screen), sizeof screen);
  return WriteDumpFile(path, file);
}

int WriteScreenPNG(const std::string& path) {
  std::vector<uint8_t> rgb;
  rgb.reserve(screenHeight * screenWidth * 3);
  for (auto& row : screen) {
    for (uint8_t colour : row) {
      uint32_t value = PaletteToRGB(palette[colour & 15]);
      rgb.push_back(static_cast<uint8_t>(value >> 16));
      rgb.push_back(static_cast<uint8_t>(value >> 8));
      rgb.push_back(static_cast<uint8_t>(value));
    }
  }
  std::string file = EncodePNG(screenWidth, screenHeight, 3, rgb);
  return file.empty() ? ENOMEM : WriteDumpFile(path, file);
}
