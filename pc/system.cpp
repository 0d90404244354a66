#include "pc/system.h"

#include <cstdio>

#include "pc/host.h"

void ConsoleLine(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Halt(int code) {
  std::fflush(stdout);
  throw HaltSignal{code};
}

void FatalReport(const std::string& text, int code) {
  ConsoleLine(text);
  HostShowFatal(text);
  Halt(code);
}
