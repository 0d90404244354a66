// Positions proven lost, kept by their full keys so that no collision can ever pass for a proof.
// Used by the search, one table per solve.
#pragma once
#include <cstdint>
#include <vector>

struct PositionKey {
  uint32_t word[8];  // 0..6 the columns, 7 the stock; all zero never names a lost position
  bool operator==(const PositionKey&) const = default;
};

class LostTable {
 public:
  bool Contains(const PositionKey& key) const;
  void Insert(const PositionKey& key);  // once full it keeps what it has
  uint64_t Bytes() const { return slots.size() * sizeof(PositionKey); }

 private:
  void Grow();
  std::vector<PositionKey> slots;
  uint64_t used = 0;
};
