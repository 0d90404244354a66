#include "pc/system.h"

#include <cstdio>

#include "pc/host.h"

void ConsoleLine(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string PrintableText(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown;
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
