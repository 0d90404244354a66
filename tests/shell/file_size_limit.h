// A full disk for the settings tests: while one lives, writing more than a few bytes to any file
// fails with EFBIG. Used by the tests of Saves that fail while writing.
#pragma once
#include <signal.h>
#include <sys/resource.h>

struct FileSizeLimit {
  rlimit old{};
  void (*oldHandler)(int);
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 3;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
  }
};
