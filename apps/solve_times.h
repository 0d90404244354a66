// The processor times of many deals in a fixed room, whatever their number: exact below 4.096 ms,
// and within 1/4096 of the time above. Used by parvenna-solve's summary.
#pragma once
#include <cstdint>
#include <vector>

class DealTimes {
 public:
  void Add(uint64_t microseconds);
  void Merge(const DealTimes& other);
  uint64_t Count() const { return count; }
  uint64_t Most() const { return most; }
  // The time that q of the deals took at most (nearest rank), in microseconds; 0 when empty.
  uint64_t Percentile(double q) const;

 private:
  // Bucket 0 holds each time below 2^subBits; bucket k > 0 the times of [2^(subBits + k - 1),
  // 2^(subBits + k)), in slices of 2^k. Made as times reach them.
  std::vector<std::vector<uint64_t>> buckets;
  uint64_t count = 0;
  uint64_t most = 0;
};
