#include "pc/system.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "pc/host.h"

namespace {

int outputError = 0;  // why standard output first lost what was written to it
std::string memoryLine;
int memoryCode = 1;

void FlushOutput() {
  errno = 0;
  bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
  if (failed && outputError == 0) outputError = errno != 0 ? errno : EIO;
}

// Reached when an exception leaves a thread; only running out of memory has a line of its own.
[[noreturn]] void OnTerminate() {
  if (std::exception_ptr pending = std::current_exception()) {
    try {
      std::rethrow_exception(pending);
    } catch (const std::bad_alloc&) {
      [[maybe_unused]] ssize_t ignored = write(2, memoryLine.data(), memoryLine.size());
      _exit(memoryCode);
    } catch (...) {
    }
  }
  std::abort();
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

void EndOnOutOfMemory(const char* program, int code) {
  memoryLine = std::string(program) + ": out of memory\n";
  memoryCode = code;
  std::set_terminate(OnTerminate);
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
