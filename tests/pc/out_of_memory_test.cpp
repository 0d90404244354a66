// Running out of memory ends a program with its one line and exit code, from any thread,
// where it would abort.
#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "pc/out_of_memory.h"

namespace {

void Allocate() { throw std::bad_alloc(); }
// As from main, with nothing to catch it.
void InMain() noexcept { Allocate(); }
void InAThread() { std::thread(Allocate).join(); }

TEST(OutOfMemory, EndsWithTheLineAndTheCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, void (*)()> cases[] = {{"the main thread", InMain},
                                                      {"another thread", InAThread}};
  for (const auto& [what, run] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EXIT(
        {
          EndOnOutOfMemory("parvenna", 203);
          run();
        },
        testing::ExitedWithCode(203), "^parvenna: out of memory\n$");
  }
}

}  // namespace
