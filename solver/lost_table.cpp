/*
 * A hash table of buckets with eight slots each, filled from the front, so a free slot ends a
 * lookup. Insert asks Grow for twice the buckets at three quarters full; a new key that meets a
 * full bucket replaces its cheapest proof. Keys and cost bytes share one mapped region, costs
 * after keys, and Clear unmaps it by the bucket count, so pointers and count must change together.
 */
#include "solver/lost_table.h"

#include <sys/mman.h>

#include <bit>

namespace {

constexpr uint64_t bucketSlots = 8;
constexpr uint64_t firstBuckets = 512;
constexpr uint64_t slotBytes = sizeof(PositionKey) + 1;

uint64_t Hash(const PositionKey& key) {
  uint64_t h = 0x9e3779b97f4a7c15u;
  for (uint32_t w : key.word) {
    h ^= w;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 32;
  }
  return h;
}

// Anonymous mappings start zeroed, so a new region is all free slots without being written.
bool IsFree(const PositionKey& key) { return key == PositionKey{}; }

uint64_t RegionBytes(uint64_t buckets) { return buckets * bucketSlots * slotBytes; }

// Mapped directly, so that a cleared table goes back to the system at once.
void* Map(uint64_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

uint64_t LostTableBytesFor(uint64_t proofs) {
  if (proofs == 0) return 0;
  // As Insert grows it: the last proof finds proofs - 1 before it.
  using Wide = unsigned __int128;
  // The wide type keeps the products from wrapping for huge counts; the result is capped at the
  // end.
  Wide buckets = firstBuckets;
  while (Wide{proofs - 1} * 4 >= buckets * bucketSlots * 3) buckets *= 2;
  // While growing, the old region, half the size, is still mapped. So 3,073 proofs need 1,024
  // buckets, 270,336 bytes, and 405,504 with the old region.
  Wide last = buckets * bucketSlots * slotBytes;
  Wide most = buckets == firstBuckets ? last : last + last / 2;
  return most > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(most);
}

bool LostTable::Contains(const PositionKey& key) const {
  if (buckets == 0) return false;
  // The bucket count is a power of two, so the mask picks a bucket.
  const PositionKey* bucket = slots + (Hash(key) & (buckets - 1)) * bucketSlots;
  for (uint64_t k = 0; k < bucketSlots && !IsFree(bucket[k]); ++k) {
    if (bucket[k] == key) return true;
  }
  return false;
}

void LostTable::Insert(const PositionKey& key, uint64_t work) {
  // A refused growth sets full, so it is not tried again at each insert until Clear resets it.
  // With no table at all the proof is dropped.
  if ((buckets == 0 || used * 4 >= buckets * bucketSlots * 3) && !full && !Grow()) full = true;
  if (buckets == 0) return;
  uint64_t first = (Hash(key) & (buckets - 1)) * bucketSlots;
  // The bit length fits any work into a byte: 1,000 becomes 10.
  uint8_t bits = static_cast<uint8_t>(std::bit_width(work));
  uint64_t victim = first;
  for (uint64_t i = first; i < first + bucketSlots; ++i) {
    // A key already here keeps its first cost.
    if (slots[i] == key) return;
    if (IsFree(slots[i])) {
      slots[i] = key;
      cost[i] = bits;
      ++used;
      return;
    }
    if (cost[i] < cost[victim]) victim = i;
  }
  // One proof replaces another, so used stays the same.
  slots[victim] = key;
  cost[victim] = bits;
}

// Each old bucket splits into the two new buckets that its keys' next hash bit names.
bool LostTable::Grow() {
  uint64_t more = buckets == 0 ? firstBuckets : buckets * 2;
  if (RegionBytes(buckets) + RegionBytes(more) > maxBytes) return false;
  void* region = Map(RegionBytes(more));
  if (region == nullptr) return false;
  auto* newSlots = static_cast<PositionKey*>(region);
  auto* newCost = reinterpret_cast<uint8_t*>(newSlots + more * bucketSlots);
  uint64_t fill[2];
  for (uint64_t b = 0; b < buckets; ++b) {
    fill[0] = fill[1] = 0;
    for (uint64_t i = b * bucketSlots; i < (b + 1) * bucketSlots && !IsFree(slots[i]); ++i) {
      // From 512 buckets, bit 9 of the hash decides: bucket 5 splits into 5 and 517. Each new
      // bucket draws on one old bucket, so it cannot overflow.
      int half = (Hash(slots[i]) & buckets) != 0;
      uint64_t to = (b + half * buckets) * bucketSlots + fill[half]++;
      newSlots[to] = slots[i];
      newCost[to] = cost[i];
    }
  }
  // Clear zeroes the count and unmaps the old region, so the count is saved first and the new
  // fields are set after.
  uint64_t proofs = used;
  Clear();
  slots = newSlots;
  cost = newCost;
  buckets = more;
  used = proofs;
  return true;
}

void LostTable::ShrinkTo(uint64_t maxBytes) {
  uint64_t fewer = buckets;
  while (fewer > 0 && RegionBytes(fewer) > maxBytes) fewer /= 2;
  if (fewer == buckets) return;
  void* region = fewer == 0 ? nullptr : Map(RegionBytes(fewer));
  auto* newSlots = static_cast<PositionKey*>(region);
  auto* newCost = reinterpret_cast<uint8_t*>(newSlots + fewer * bucketSlots);
  uint64_t kept = 0;
  // If the mapping failed, nothing is copied and the table ends empty.
  for (uint64_t i = 0; region != nullptr && i < buckets * bucketSlots; ++i) {
    if (IsFree(slots[i])) continue;
    uint64_t first = (Hash(slots[i]) & (fewer - 1)) * bucketSlots;
    uint64_t to = first;
    // Ends at a free slot if there is one, otherwise at the cheapest proof, which stays unless the
    // incoming one cost more.
    for (uint64_t j = first; j < first + bucketSlots && !IsFree(newSlots[to]); ++j) {
      if (IsFree(newSlots[j]) || newCost[j] < newCost[to]) to = j;
    }
    if (IsFree(newSlots[to])) ++kept;
    else if (newCost[to] >= cost[i]) continue;
    newSlots[to] = slots[i];
    newCost[to] = cost[i];
  }
  Clear();
  slots = newSlots;
  cost = newCost;
  buckets = region == nullptr ? 0 : fewer;
  used = kept;
}

void LostTable::Clear() {
  if (slots != nullptr) munmap(slots, RegionBytes(buckets));
  slots = nullptr;
  cost = nullptr;
  buckets = 0;
  used = 0;
  full = false;
}

uint64_t LostTable::Bytes() const { return RegionBytes(buckets); }
