// Positions proven lost, kept by their full keys so that no collision can ever pass for a proof.
// Used by the search; the proofs object of solver.h keeps one from search to search, and
// parvenna-solve sizes its memory by LostTableBytesFor.
#pragma once
#include <cstdint>

// A position packed bit by bit: every position of the game fits in 165 bits.
struct PositionKey {
  uint64_t word[3];
  bool operator==(const PositionKey&) const = default;
};

// The most bytes a table grows to, its growth included, while it takes this many proofs: within
// that cap it forgets and keeps just what it would with no cap. A search adds at most one proof
// per position it counts.
uint64_t LostTableBytesFor(uint64_t proofs);

// Grows while its memory stays within the cap; once it cannot grow, a new proof takes the place
// of the one in its bucket that cost the least search, since forgetting a proof costs only time.
// When the system has no memory for the next size, it goes on with the size it has and asks
// again later.
class LostTable {
 public:
  explicit LostTable(uint64_t maxBytes) : maxBytes(maxBytes) {}
  ~LostTable() { Clear(); }
  LostTable(const LostTable&) = delete;
  LostTable& operator=(const LostTable&) = delete;

  bool Contains(const PositionKey& key) const;
  // work: the positions searched to prove it.
  void Insert(const PositionKey& key, uint64_t work);
  // Forgets every proof and gives the memory back.
  void Clear();
  // Moves into a table of at most maxBytes, when this one is larger, keeping in each bucket the
  // proofs that took most search; the cap for growing stays as it was.
  void ShrinkTo(uint64_t maxBytes);
  uint64_t Bytes() const;
  uint64_t Proofs() const { return used; }

  struct Bucket;

 private:
  bool Grow();
  uint64_t maxBytes;
  Bucket* bucket = nullptr;
  uint64_t buckets = 0;
  uint64_t used = 0;
  bool capped = false;       // the next size would pass maxBytes
  uint64_t waiting = 0;      // proofs to take before asking the system for memory again
};
