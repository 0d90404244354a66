// What the search keeps of its proofs: a table that stays within its memory and never claims a
// position it was not given, and proofs kept from one search to the next that change no answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/records.h"
#include "shell/solver_position.h"
#include "solver/lost_table.h"
#include "solver/solver.h"

namespace {

PositionKey Key(uint32_t n) {
  PositionKey key{};
  key.word[0] = n + 1;
  key.word[2] = n * 2654435761u;
  return key;
}

TEST(SolverProofs, AFullTableKeepsWithinItsMemoryAndItsCostliestProofs) {
  const uint64_t cap = 1 << 20;
  LostTable table(cap);
  table.Insert(Key(0), 1'000'000);
  for (uint32_t n = 1; n < 200'000; ++n) table.Insert(Key(n), 1);
  EXPECT_LE(table.Bytes(), cap);
  EXPECT_GT(table.Bytes(), cap / 4);
  EXPECT_TRUE(table.Contains(Key(0))) << "the proof that took most search is kept";
  EXPECT_TRUE(table.Contains(Key(199'999))) << "the newest proof is kept";
  int kept = 0;
  for (uint32_t n = 1; n < 200'000; ++n) kept += table.Contains(Key(n));
  EXPECT_EQ(static_cast<uint64_t>(kept) + 1, table.Proofs());
  for (uint32_t n = 200'000; n < 300'000; ++n) ASSERT_FALSE(table.Contains(Key(n))) << n;
  table.Clear();
  EXPECT_EQ(table.Bytes(), 0u);
  EXPECT_FALSE(table.Contains(Key(0)));
}

// Cut down as the window's proofs are at rest: within the new size, the costliest proof and the
// bucket-mates that fit kept, nothing claimed that was not given, and growing again from there.
TEST(SolverProofs, AShrunkTableKeepsItsCostliestProofsWithinTheSize) {
  LostTable table(64 << 20);
  table.Insert(Key(0), 1'000'000);
  for (uint32_t n = 1; n < 400'000; ++n) table.Insert(Key(n), 1 + n % 7);
  ASSERT_GT(table.Bytes(), 4u << 20);
  table.ShrinkTo(1 << 20);
  EXPECT_LE(table.Bytes(), 1u << 20);
  EXPECT_GT(table.Bytes(), 1u << 18);
  EXPECT_TRUE(table.Contains(Key(0))) << "the proof that took most search is kept";
  int kept = 0;
  for (uint32_t n = 1; n < 400'000; ++n) kept += table.Contains(Key(n));
  EXPECT_EQ(static_cast<uint64_t>(kept) + 1, table.Proofs());
  for (uint32_t n = 400'000; n < 500'000; ++n) ASSERT_FALSE(table.Contains(Key(n))) << n;
  for (uint32_t n = 400'000; n < 800'000; ++n) table.Insert(Key(n), 1);
  EXPECT_GT(table.Bytes(), 4u << 20) << "the cap for growing is the table's own";
  table.ShrinkTo(0);
  EXPECT_EQ(table.Bytes(), 0u);
  EXPECT_FALSE(table.Contains(Key(0)));
}

// Deals that take tens of thousands of positions, with their answers from a roomy table.
struct Known {
  uint32_t deal;
  int rule;
  Verdict verdict;
};

std::vector<Known> Answers() {
  std::vector<Known> known;
  for (int rule = 0; rule < dealRuleCount; ++rule) {
    for (uint32_t deal = 1; known.size() < 3u * (rule + 1) && deal < 500; ++deal) {
      SolveResult r = Solve(PositionFromDeal(deal, rule), 200'000);
      if (r.verdict != Verdict::unknown && r.nodes > 20'000) known.push_back({deal, rule, r.verdict});
    }
  }
  return known;
}

TEST(SolverProofs, AtTheirMemoryCapTheAnswersStayTheSame) {
  std::vector<Known> known = Answers();
  ASSERT_EQ(known.size(), 9u);
  int decided = 0;
  for (const Known& k : known) {
    SolverProofs small(300 << 10);
    SolveResult r = Solve(PositionFromDeal(k.deal, k.rule), 1'000'000, nullptr, {}, &small);
    EXPECT_LE(small.Bytes(), 300u << 10);
    if (r.verdict == Verdict::unknown) continue;
    ++decided;
    EXPECT_EQ(r.verdict, k.verdict) << "deal " << k.deal << " rule " << k.rule;
  }
  EXPECT_GE(decided, 6);
}

// One proofs object through deals and rules in turn, as the title's worker keeps it: each answer
// as from fresh proofs, and a position asked again is answered from them.
TEST(SolverProofs, KeptFromSearchToSearchTheyChangeNoAnswer) {
  std::vector<Known> known = Answers();
  SolverProofs kept;
  for (int round = 0; round < 2; ++round) {
    for (const Known& k : known) {
      SolveResult r = Solve(PositionFromDeal(k.deal, k.rule), 200'000, nullptr, {}, &kept);
      EXPECT_EQ(r.verdict, k.verdict) << "deal " << k.deal << " rule " << k.rule;
    }
  }
  const Known& lost = *std::find_if(known.begin(), known.end(), [](const Known& k) { return k.verdict == Verdict::lost; });
  SolverPosition start = PositionFromDeal(lost.deal, lost.rule);
  Solve(start, 1'000'000, nullptr, {}, &kept);
  EXPECT_LE(Solve(start, 1'000'000, nullptr, {}, &kept).nodes, 1u) << "proven before";
  kept.ShrinkTo(kept.Bytes() / 2);
  EXPECT_EQ(Solve(start, 1'000'000, nullptr, {}, &kept).verdict, lost.verdict) << "cut down";
  kept.Clear();
  EXPECT_EQ(kept.Bytes(), 0u);
  EXPECT_GT(Solve(start, 1'000'000, nullptr, {}, &kept).nodes, 20'000u) << "forgotten";
}

}  // namespace
