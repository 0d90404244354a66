/*
 * Keeps a histogram of times whose slices widen as the times grow, and reads percentiles from it.
 * BucketOf and SliceOf find a time's place, and TimeOf goes back from a place to a time. Add and
 * Merge must keep count equal to the sum of all slices, since Percentile walks them until it has
 * seen enough deals.
 */
#include "apps/solve_times.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr int subBits = 12;
constexpr uint64_t firstSize = uint64_t{1} << subBits;
constexpr uint64_t sliceCount = firstSize / 2;

size_t BucketOf(uint64_t t) {
  // For 5000 the bit width is 13, so bucket 1; SliceOf gives 2500 - 2048 = 452, and TimeOf gives
  // 2500 * 2 + 1 = 5001.
  return t < firstSize ? 0 : static_cast<size_t>(std::bit_width(t) - subBits);
}

// Where t falls within its bucket.
size_t SliceOf(uint64_t t, size_t bucket) {
  return bucket == 0 ? static_cast<size_t>(t) : static_cast<size_t>((t >> bucket) - sliceCount);
}

// The middle of a slice, the time it stands for.
uint64_t TimeOf(size_t bucket, size_t slice) {
  if (bucket == 0) return slice;
  uint64_t width = uint64_t{1} << bucket;
  return (sliceCount + slice) * width + width / 2;
}

}  // namespace

void DealTimes::Add(uint64_t microseconds) {
  size_t bucket = BucketOf(microseconds);
  if (buckets.size() <= bucket) buckets.resize(bucket + 1);
  std::vector<uint64_t>& slices = buckets[bucket];
  if (slices.empty()) slices.assign(bucket == 0 ? firstSize : sliceCount, 0);
  ++slices[SliceOf(microseconds, bucket)];
  ++count;
  most = std::max(most, microseconds);
}

void DealTimes::Merge(const DealTimes& other) {
  if (buckets.size() < other.buckets.size()) buckets.resize(other.buckets.size());
  for (size_t b = 0; b < other.buckets.size(); ++b) {
    const std::vector<uint64_t>& from = other.buckets[b];
    if (from.empty()) continue;
    // A bucket's size depends on its index alone, so both sides match.
    if (buckets[b].empty()) buckets[b].assign(from.size(), 0);
    for (size_t s = 0; s < from.size(); ++s) buckets[b][s] += from[s];
  }
  count += other.count;
  most = std::max(most, other.most);
}

uint64_t DealTimes::Percentile(double q) const {
  if (count == 0) return 0;
  uint64_t rank = static_cast<uint64_t>(std::ceil(q * static_cast<double>(count)));
  // Keeps q = 0 at the first deal.
  rank = std::clamp<uint64_t>(rank, 1, count);
  uint64_t seen = 0;
  for (size_t b = 0; b < buckets.size(); ++b) {
    for (size_t s = 0; s < buckets[b].size(); ++s) {
      seen += buckets[b][s];
      // A slice's middle can lie above every time in it: a lone 5000 would read as 5001 without
      // the bound.
      if (seen >= rank) return std::min(TimeOf(b, s), most);
    }
  }
  return most;
}
