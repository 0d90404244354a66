// Whether a deal can still be won under the game's own rules. Called by parvenna-solve and by the
// title's searches in each host (solver/host_search.h), of a position the shell made from the
// records after every move.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int solverColumns = 7;
constexpr int solverStockSize = 24;

// Cards are numbered as at their creation: (suit - 1) * 13 + rank, 0 for no card.
struct SolverColumn {
  int8_t faceDown;  // card[0..faceDown - 1] lie face down
  int8_t count;
  int8_t card[30];  // from the deepest card up
};

// How the stock turns, by what the dealing rule is: the cards a press turns, and whether the
// turning may start again from the top of the stock. With unlimited passes, one card at a time
// goes from the last card straight on to the first, and several at a time a press that cannot
// move starts again from the top; once through, the cursor stops on the last card, and from
// position 24 on a press does nothing.
struct SolverStockRule {
  int turned = 3;
  bool unlimitedPasses = true;
  bool operator==(const SolverStockRule&) const = default;
};

// A private copy of the records: safe to keep and to hand to another thread.
struct SolverPosition {
  SolverStockRule rule;          // the dealing rule
  int columns = solverColumns;   // tableau columns in play; fewer only in small test deals
  SolverColumn column[solverColumns] = {};
  int8_t home[4] = {};           // cards on the foundations of hearts, diamonds, clubs, spades
  int8_t stock[solverStockSize + 1] = {};  // stock[1..24] in turning order, 0 for a hole
  int stockPos = 0;
  int passCount = 0;             // shown only; no move depends on it
};

enum class Verdict { winnable, lost, unknown };

// One step of a winning line: presses on the stock (NEXT) first, then one card or run moved.
struct SolverMove {
  int8_t presses;  // NextCard presses that bring the card to the waste (moves from the waste)
  int8_t from;     // 0 the waste, 1..7 a column
  int8_t to;       // 1..7 a column, 8 the card's foundation
  int8_t card;     // the card moved, or the head of the run
};

struct SolveResult {
  Verdict verdict = Verdict::unknown;
  uint64_t nodes = 0;
  std::vector<SolverMove> line;  // from the start to the win, when winnable
};

// Each can be switched off to check that the answers do not depend on it.
struct SolverReductions {
  bool safeMoves = true;       // cards that can only help at home go there without branching
  bool safeRanks = true;       // and so do those whose lower cards are home or next, two ranks down
  bool symmetry = true;        // columns without face-down cards are interchangeable
  bool cursorClasses = true;   // stock cursors that reach the same cards are one state
  bool openWin = true;         // nothing face down and nothing in stock: won
  bool openStockWin = true;    // with unlimited passes one card at a time, nothing face down: won
  bool lostTable = true;       // positions proven lost are not searched again
  bool deadEnds = true;        // columns whose face-down cards can never come up: lost
  bool wasteDeadEnds = true;   // with one pass, the cards under the waste card join them
  bool hiddenHeads = true;     // and the cards under each face-down card, which must leave first
  bool stockParents = true;    // a stock card takes a run only once it lies on a parent of its own
  bool homeChains = true;      // a card goes home only after those below it and those on it
  bool emptyColumns = true;    // a king leaves only for a column that can still become empty
  bool stockGroups = true;     // every third card: stock cards out of reach until others are taken
  bool onDemand = true;        // moves that only prepare another are made just before it
  bool restarts = true;        // the search starts again in other move orders, keeping its proofs
  bool independentOnce = true; // of two independent moves, one order once the other has lost
  bool relaxation = true;      // lost with every stock card within reach: lost under the rule too
  bool relaxedProofs = true;   // and the relaxed game's proofs answer positions of the same cards
};

// At most a few seconds of search on one core; the figures are in docs/benchmarks.md.
constexpr uint64_t solverDefaultBudget = 2'000'000;
// The most memory the proofs of one search hold unless told otherwise.
constexpr uint64_t solverDefaultMemory = uint64_t{256} << 20;

// The positions that searches have proven lost, kept for later searches of the same deal under
// the same rule: a lost position stays lost, and later positions of a deal meet the same ones.
// Holds at most maxBytes; when full it forgets the proofs that took least search, which costs
// only time. A position of another deal or rule empties it first. One search at a time.
class SolverProofs {
 public:
  explicit SolverProofs(uint64_t maxBytes = solverDefaultMemory);
  ~SolverProofs();
  SolverProofs(const SolverProofs&) = delete;
  SolverProofs& operator=(const SolverProofs&) = delete;
  void Clear();  // forgets every proof and gives the memory back
  // Keeps at most maxBytes, forgetting the proofs that took least search; for a deal at rest.
  void ShrinkTo(uint64_t maxBytes);
  uint64_t Bytes() const;

  struct Held;
  Held& Contents() { return *state; }  // for the search

 private:
  std::unique_ptr<Held> state;
};

// Pure and reentrant; returns unknown when the budget of searched positions runs out or cancel
// becomes true (checked every few thousand positions). Without proofs of its own to add to, a
// search keeps them for itself, within solverDefaultMemory.
SolveResult Solve(const SolverPosition& start, uint64_t budgetNodes,
                  const std::atomic<bool>* cancel = nullptr, SolverReductions reductions = {},
                  SolverProofs* proofs = nullptr);
