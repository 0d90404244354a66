// parvenna-script [--no-mouse] SCRIPT: the game over the headless host, for tests and reports.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "apps/script_run.h"
#include "pc/host.h"
#include "pc/out_of_memory.h"
#include "pc/system.h"

namespace {

// Far above the longest script a test or a bug report has needed; more is not a script.
constexpr size_t scriptLimit = 256u << 20;
constexpr int outOfMemory = 4;

std::string TooLong() { return "longer than " + std::to_string(scriptLimit) + " bytes"; }

// A pipe is opened as it always was, waiting for its writer; anything else must turn out to be
// a regular file, checked on the open file so that nothing can be swapped in between.
int OpenScript(const char* path, std::string& why) {
  struct stat info;
  bool pipe = stat(path, &info) == 0 && S_ISFIFO(info.st_mode);
  int fd = open(path, O_RDONLY | O_CLOEXEC | (pipe ? 0 : O_NONBLOCK));
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || (pipe && S_ISFIFO(info.st_mode)))) {
    why = "not a regular file";
  } else if (info.st_size > static_cast<off_t>(scriptLimit)) {
    why = TooLong();
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

// Reads one byte past the limit so that a pipe that goes on is caught as well. A file's text is
// given its room at once; a pipe's grows in place.
bool ReadScript(int fd, ScriptText& text, std::string& why) {
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.Reserve(static_cast<size_t>(info.st_size) + 1);
  }
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      return false;
    }
    text.Append(buffer, static_cast<size_t>(got));
    if (text.Size() > scriptLimit) {
      why = TooLong();
      return false;
    }
  }
}

bool LoadScript(const char* path, ScriptText& text) {
  std::string why;
  int fd = OpenScript(path, why);
  bool ok = fd >= 0 && ReadScript(fd, text, why);
  if (fd >= 0) close(fd);
  if (!ok) std::fprintf(stderr, "parvenna-script: cannot read %s: %s\n", PrintableText(path).c_str(), why.c_str());
  return ok;
}

const char* const usage =
    "usage: parvenna-script [--no-mouse] SCRIPT\n"
    "       parvenna-script --help | --version\n";

// Wherever they stand, as other programs take them.
bool Informed(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage, stdout);
      return true;
    }
    if (arg == "--version") {
      std::fputs("parvenna-script " PARVENNA_VERSION "\n", stdout);
      return true;
    }
  }
  return false;
}

int Run(int argc, char** argv) {
  if (Informed(argc, argv)) return 0;
  bool noMouse = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-mouse") == 0 && !noMouse) {
      noMouse = true;
    } else if (path == nullptr && argv[i][0] != '-') {
      path = argv[i];
    } else {
      path = nullptr;
      break;
    }
  }
  if (path == nullptr) {
    std::fputs(usage, stderr);
    return 2;
  }
  ScriptText text;
  if (!LoadScript(path, text)) return 2;
  return RunScript(std::move(text), noMouse);
}

}  // namespace

int main(int argc, char** argv) {
  HostStart();
  EndOnOutOfMemory("parvenna-script", outOfMemory);
  return CheckedExitCode("parvenna-script", Run(argc, argv));
}
