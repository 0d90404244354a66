/*
 * Writes console lines, keeps the first output error and ends the program by throwing HaltSignal.
 * ConsoleLine flushes every line, so a loss is noted at once. CheckedExitCode turns it into the
 * exit status.
 */
#include "pc/system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/host.h"

namespace {

int outputError = 0;  // why standard output first lost what was written to it

void FlushOutput() {
  // The stream's error flag is sticky, so ferror can fail with errno unset; EIO then stands in.
  errno = 0;
  bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
  if (failed && outputError == 0) outputError = errno != 0 ? errno : EIO;
}

}  // namespace

void ConsoleLine(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  FlushOutput();
}

int CheckedExitCode(const char* program, int code) {
  FlushOutput();
  if (outputError == 0 || outputError == EPIPE) return code;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
               std::strerror(outputError));
  return code == 0 ? outputLost : code;
}

std::string PrintableText(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      // Backslash, x, two digits and the terminator: byte 0x1b becomes \x1b.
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
  // Printed before the host may block on its message box; Halt comes last because it throws.
  ConsoleLine(text);
  HostShowFatal(text);
  Halt(code);
}
