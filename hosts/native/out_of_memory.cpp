#include "pc/out_of_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {

std::string memoryLine;
int memoryCode = 1;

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

void EndOnOutOfMemory(const char* program, int code) {
  memoryLine = std::string(program) + ": out of memory\n";
  memoryCode = code;
  std::set_terminate(OnTerminate);
}
