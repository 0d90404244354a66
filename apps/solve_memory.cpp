#include "apps/solve_memory.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "solver/lost_table.h"

namespace {

// Room for what the program holds besides the jobs' tables: its code, the lines waiting to be
// written, the summary's figures.
constexpr uint64_t ownBytes = uint64_t{32} << 20;

uint64_t AddressSpaceUsed() {
  unsigned long long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t ThreadStackBytes() {
  pthread_attr_t attr;
  size_t size = 8u << 20;
  if (pthread_attr_init(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return size;
}

// Rounded up, without wrapping past 2^64 for a floor near it.
uint64_t Mb(uint64_t bytes) { return (bytes >> 20) + ((bytes & ((uint64_t{1} << 20) - 1)) != 0); }

}  // namespace

uint64_t TableFloor(uint64_t budget) { return std::max<uint64_t>(LostTableBytesFor(budget), 1); }
uint64_t FloorMb(uint64_t budget) { return Mb(TableFloor(budget)); }

int JobsThatFit(int asked, uint64_t memoryBytes, uint64_t tableBytes, std::string& why) {
  uint64_t jobs = std::min<uint64_t>(static_cast<uint64_t>(asked), memoryBytes / tableBytes);
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return static_cast<int>(jobs);
  // Each thread's own malloc arena would take 64 MB of the address space; one arena for all.
  mallopt(M_ARENA_MAX, 1);
  uint64_t used = AddressSpaceUsed() + ownBytes;
  uint64_t room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
  uint64_t perJob = tableBytes + ThreadStackBytes();
  jobs = std::min(jobs, room / perJob);
  if (jobs == 0) {
    why = "the address-space limit leaves " + std::to_string(room >> 20) + " MB, and one job needs " +
          std::to_string(Mb(perJob)) + " MB";
  }
  return static_cast<int>(jobs);
}
