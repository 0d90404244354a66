#include "solver/lost_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>

constexpr uint64_t bucketSlots = 8;

// A probe reads the tags, one byte per slot in front of the keys, and compares a key only where
// its tag matches. Tag 0 marks a free slot; the slots in use come first.
struct LostTable::Bucket {
  uint8_t tag[bucketSlots];
  uint8_t cost[bucketSlots];  // the bit length of the work its proof took
  PositionKey key[bucketSlots];
};

namespace {

constexpr uint64_t firstBuckets = 512;
constexpr uint64_t byteOnes = 0x0101010101010101u;
constexpr uint64_t lowSevens = 0x7f7f7f7f7f7f7f7fu;

uint64_t Hash(const PositionKey& key) {
  uint64_t h = 0x9e3779b97f4a7c15u;
  for (uint64_t w : key.word) {
    h ^= w;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 32;
  }
  return h;
}

// The top byte, which no table is large enough to use for its bucket, never 0.
uint8_t TagOf(uint64_t hash) { return static_cast<uint8_t>(hash >> 56 | (hash >> 56 == 0)); }

// The high bit of each byte of the bucket's tags that equals tag, and of no other.
uint64_t TagMatches(const LostTable::Bucket& b, uint8_t tag) {
  uint64_t tags;
  std::memcpy(&tags, b.tag, sizeof tags);
  uint64_t x = tags ^ (byteOnes * tag);
  return ~(((x & lowSevens) + lowSevens) | x | lowSevens);
}

uint64_t RegionBytes(uint64_t buckets) { return buckets * sizeof(LostTable::Bucket); }

// Mapped directly, so that a cleared table goes back to the system at once.
void* Map(uint64_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// Moved in place on Linux, needing only the new size; elsewhere copied, which needs the old and
// the new side by side.
#if defined(__linux__)
constexpr bool growsInPlace = true;
#else
constexpr bool growsInPlace = false;
#endif

uint64_t GrowthBytes(uint64_t buckets, uint64_t more) {
  return RegionBytes(more) + (growsInPlace ? 0 : RegionBytes(buckets));
}

// The old buckets first and zeros after them.
LostTable::Bucket* Enlarge(LostTable::Bucket* old, uint64_t buckets, uint64_t more) {
#if defined(__linux__)
  if (old != nullptr) {
    void* moved = mremap(old, RegionBytes(buckets), RegionBytes(more), MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : static_cast<LostTable::Bucket*>(moved);
  }
#endif
  auto* region = static_cast<LostTable::Bucket*>(Map(RegionBytes(more)));
  if (region == nullptr || old == nullptr) return region;
  std::memcpy(region, old, RegionBytes(buckets));
  munmap(old, RegionBytes(buckets));
  return region;
}

}  // namespace

uint64_t LostTableBytesFor(uint64_t proofs) {
  if (proofs == 0) return 0;
  // As Insert grows it: the last proof finds proofs - 1 before it. Insert's test, with the sides
  // divided by 4 (buckets * bucketSlots is a multiple of 4), and the size stopping at
  // UINT64_MAX, since a budget may be any count a user gives.
  static_assert(bucketSlots % 4 == 0);
  constexpr uint64_t most = UINT64_MAX;
  uint64_t buckets = firstBuckets;
  while (proofs - 1 >= buckets * bucketSlots / 4 * 3) {
    if (buckets > most / 2 / sizeof(LostTable::Bucket)) return most;
    buckets *= 2;
  }
  uint64_t region = RegionBytes(buckets);
  if (buckets == firstBuckets || growsInPlace) return region;
  return region > most - region / 2 ? most : region + region / 2;
}

bool LostTable::Contains(const PositionKey& key) const {
  if (buckets == 0) return false;
  uint64_t h = Hash(key);
  const Bucket& b = bucket[h & (buckets - 1)];
  for (uint64_t m = TagMatches(b, TagOf(h)); m != 0; m &= m - 1) {
    if (b.key[std::countr_zero(m) >> 3] == key) return true;
  }
  return false;
}

void LostTable::Insert(const PositionKey& key, uint64_t work) {
  if ((buckets == 0 || used * 4 >= buckets * bucketSlots * 3) && !capped) {
    if (waiting > 0) {
      --waiting;
    } else if (!Grow() && !capped) {
      waiting = std::max(buckets, firstBuckets) * bucketSlots / 4;
    }
  }
  if (buckets == 0) return;
  uint64_t h = Hash(key);
  Bucket& b = bucket[h & (buckets - 1)];
  uint8_t tag = TagOf(h);
  uint8_t bits = static_cast<uint8_t>(std::bit_width(work));
  uint64_t victim = 0;
  for (uint64_t i = 0; i < bucketSlots; ++i) {
    if (b.tag[i] == tag && b.key[i] == key) return;
    if (b.tag[i] == 0) {
      victim = i;
      ++used;
      break;
    }
    if (b.cost[i] < b.cost[victim]) victim = i;
  }
  b.tag[victim] = tag;
  b.cost[victim] = bits;
  b.key[victim] = key;
}

// Each old bucket splits into itself and the bucket its keys' next hash bit names, in order.
bool LostTable::Grow() {
  uint64_t more = buckets == 0 ? firstBuckets : buckets * 2;
  if (GrowthBytes(buckets, more) > maxBytes) {
    capped = true;
    return false;
  }
  Bucket* region = Enlarge(bucket, buckets, more);
  if (region == nullptr) return false;
  for (uint64_t k = 0; k < buckets; ++k) {
    Bucket& b = region[k];
    Bucket& high = region[k + buckets];
    uint64_t fill[2] = {0, 0};
    for (uint64_t i = 0; i < bucketSlots && b.tag[i] != 0; ++i) {
      Bucket& to = (Hash(b.key[i]) & buckets) != 0 ? high : b;
      uint64_t& slot = fill[&to == &high];
      to.tag[slot] = b.tag[i];
      to.cost[slot] = b.cost[i];
      to.key[slot++] = b.key[i];
    }
    for (uint64_t i = fill[0]; i < bucketSlots; ++i) b.tag[i] = 0;
  }
  bucket = region;
  buckets = more;
  return true;
}

void LostTable::ShrinkTo(uint64_t maxBytes) {
  uint64_t fewer = buckets;
  while (fewer > 0 && RegionBytes(fewer) > maxBytes) fewer /= 2;
  if (fewer == buckets) return;
  auto* region = static_cast<Bucket*>(fewer == 0 ? nullptr : Map(RegionBytes(fewer)));
  uint64_t kept = 0;
  for (uint64_t k = 0; region != nullptr && k < buckets; ++k) {
    const Bucket& from = bucket[k];
    for (uint64_t i = 0; i < bucketSlots && from.tag[i] != 0; ++i) {
      Bucket& to = region[Hash(from.key[i]) & (fewer - 1)];
      uint64_t slot = 0;
      while (slot < bucketSlots && to.tag[slot] != 0) ++slot;
      if (slot < bucketSlots) {
        ++kept;
      } else {
        slot = static_cast<uint64_t>(std::min_element(to.cost, to.cost + bucketSlots) - to.cost);
        if (to.cost[slot] >= from.cost[i]) continue;
      }
      to.tag[slot] = from.tag[i];
      to.cost[slot] = from.cost[i];
      to.key[slot] = from.key[i];
    }
  }
  Clear();
  bucket = region;
  buckets = region == nullptr ? 0 : fewer;
  used = kept;
}

void LostTable::Clear() {
  if (bucket != nullptr) munmap(bucket, RegionBytes(buckets));
  bucket = nullptr;
  buckets = 0;
  used = 0;
  capped = false;
  waiting = 0;
}

uint64_t LostTable::Bytes() const { return RegionBytes(buckets); }
