// A table capped at the bytes named for a count of proofs grows as one without a cap does.
#include <gtest/gtest.h>

#include "solver/lost_table.h"

namespace {

TEST(LostTableBytes, ACapAtTheBytesForTheProofsNeverStopsTheGrowth) {
  for (uint64_t proofs : {uint64_t{1}, uint64_t{3072}, uint64_t{3074}, uint64_t{6145}, uint64_t{250000}}) {
    SCOPED_TRACE(proofs);
    LostTable capped(LostTableBytesFor(proofs));
    LostTable free(UINT64_MAX);
    for (uint32_t k = 1; k <= proofs; ++k) {
      PositionKey key{{k, k * 2654435761u, 7, 0, 0, 0, 0, k ^ 0x5bd1e995u}};
      capped.Insert(key, k);
      free.Insert(key, k);
    }
    EXPECT_EQ(capped.Bytes(), free.Bytes());
    EXPECT_EQ(capped.Proofs(), free.Proofs());
  }
  EXPECT_EQ(LostTableBytesFor(0), 0u);
  EXPECT_GE(LostTableBytesFor(UINT64_MAX), LostTableBytesFor(uint64_t{1} << 40));
}

}  // namespace
