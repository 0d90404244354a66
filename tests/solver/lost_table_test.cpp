// The table of lost positions as its memory allows: the bytes it needs for a number of proofs,
// and a system that refuses it memory for a while.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "solver/lost_table.h"

namespace {

PositionKey Key(uint64_t n) { return PositionKey{{n + 1, n * 0x9e3779b97f4a7c15u, ~n}}; }

// With LostTableBytesFor(n) a table takes n proofs as it would with no cap at all, and the bound
// is at most one size above what it grows to (proofs that fall on a full bucket take the place of
// others and delay its growth).
TEST(SolverLostTable, TheBytesForANumberOfProofsLetItGrowAsWithNoCap) {
  for (uint64_t proofs : {1u, 3'072u, 3'073u, 50'000u}) {
    LostTable roomy(uint64_t{1} << 40), fitted(LostTableBytesFor(proofs));
    for (uint64_t n = 0; n < proofs; ++n) {
      roomy.Insert(Key(n), 1);
      fitted.Insert(Key(n), 1);
    }
    EXPECT_EQ(fitted.Bytes(), roomy.Bytes()) << proofs;
    EXPECT_LE(LostTableBytesFor(proofs), 2 * roomy.Bytes()) << proofs;
    uint64_t kept = 0;
    for (uint64_t n = 0; n < proofs; ++n) {
      ASSERT_EQ(fitted.Contains(Key(n)), roomy.Contains(Key(n))) << proofs << " proofs, key " << n;
      kept += fitted.Contains(Key(n));
    }
    EXPECT_EQ(kept, fitted.Proofs());
  }
}

uint64_t AddressSpace() {
  unsigned long pages = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
  std::fclose(f);
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// In a child of its own, so that the limit binds nothing else: the table goes on at the size it
// has when the system refuses more, keeps its newest proofs, and grows once memory is back.
int GrowsWhenMemoryComesBack() {
  rlimit old{};
  getrlimit(RLIMIT_AS, &old);
  rlimit tight = old;
  tight.rlim_cur = AddressSpace() + (uint64_t{24} << 20);
  if (setrlimit(RLIMIT_AS, &tight) != 0) return 10;
  LostTable table(uint64_t{1} << 40);
  uint64_t n = 0;
  for (; n < 2'000'000; ++n) table.Insert(Key(n), 1);
  uint64_t stuck = table.Bytes();
  if (stuck == 0 || stuck > (uint64_t{24} << 20)) return 11;
  if (!table.Contains(Key(n - 1))) return 12;
  if (setrlimit(RLIMIT_AS, &old) != 0) return 13;
  for (; n < 3'000'000; ++n) table.Insert(Key(n), 1);
  if (table.Bytes() <= stuck) return 14;
  return table.Contains(Key(n - 1)) ? 0 : 15;
}

TEST(SolverLostTable, GoesOnWhenTheSystemRefusesMemoryAndGrowsWhenItIsBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(GrowsWhenMemoryComesBack());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
