// Positions proven lost, kept by their full keys so that no collision can ever pass for a proof.
// Used by the search; the proofs object of solver.h keeps one from search to search.
#pragma once
#include <cstdint>

struct PositionKey {
  uint32_t word[8];  // 0..6 the columns, 7 the stock; all zero never names a lost position
  bool operator==(const PositionKey&) const = default;
};

// The cap under which a table takes `proofs` proofs without ever being refused room to grow, its
// old regions beside the new one included. A search proves at most one position lost for each
// position it visits, so with the cap at this for its budget, no proof is forgotten and the
// answer cannot depend on the memory given. Used by parvenna-solve to size its jobs.
uint64_t LostTableBytesFor(uint64_t proofs);

// Grows while its memory stays within the cap; once it cannot grow, a new proof takes the place
// of the one in its bucket that cost the least search, since forgetting a proof costs only time.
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

 private:
  bool Grow();
  uint64_t maxBytes;
  PositionKey* slots = nullptr;
  uint8_t* cost = nullptr;  // by slot, the bit length of the work its proof took
  uint64_t buckets = 0;
  uint64_t used = 0;
  bool full = false;  // no room to grow
};
