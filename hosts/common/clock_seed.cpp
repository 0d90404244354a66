/*
 * Applies the SplitMix64 finalizer to the time and keeps the low 32 bits.
 */
#include "hosts/common/clock_seed.h"

uint32_t SeedFromMicros(uint64_t micros) {
  micros = (micros ^ (micros >> 30)) * 0xBF58476D1CE4E5B9ull;
  micros = (micros ^ (micros >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(micros ^ (micros >> 31));
}
