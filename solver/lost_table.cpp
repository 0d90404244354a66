#include "solver/lost_table.h"

namespace {

// Twice the largest table is still well inside the memory one solve may take.
constexpr uint64_t firstSlots = uint64_t{1} << 12;
constexpr uint64_t mostSlots = uint64_t{1} << 22;

uint64_t Hash(const PositionKey& key) {
  uint64_t h = 0x9e3779b97f4a7c15u;
  for (uint32_t w : key.word) {
    h ^= w;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 32;
  }
  return h;
}

bool IsFree(const PositionKey& key) { return key == PositionKey{}; }

}  // namespace

bool LostTable::Contains(const PositionKey& key) const {
  if (slots.empty()) return false;
  uint64_t mask = slots.size() - 1;
  for (uint64_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (slots[i] == key) return true;
    if (IsFree(slots[i])) return false;
  }
}

void LostTable::Insert(const PositionKey& key) {
  if (slots.empty() || used * 4 >= slots.size() * 3) Grow();
  if (used * 8 >= slots.size() * 7) return;
  uint64_t mask = slots.size() - 1;
  uint64_t i = Hash(key) & mask;
  while (!IsFree(slots[i])) {
    if (slots[i] == key) return;
    i = (i + 1) & mask;
  }
  slots[i] = key;
  ++used;
}

void LostTable::Grow() {
  if (slots.size() >= mostSlots) return;
  std::vector<PositionKey> old(slots.empty() ? firstSlots : slots.size() * 2);
  old.swap(slots);
  used = 0;
  uint64_t mask = slots.size() - 1;
  for (const PositionKey& key : old) {
    if (IsFree(key)) continue;
    uint64_t i = Hash(key) & mask;
    while (!IsFree(slots[i])) i = (i + 1) & mask;
    slots[i] = key;
    ++used;
  }
}
