#include <algorithm>

#include "solver/board.h"
#include "solver/dead_end.h"
#include "solver/line.h"
#include "solver/lost_table.h"
#include "solver/moves.h"
#include "solver/solver.h"

namespace {

// The face-down count, the run's length and head, and the suit of each card below the head
// (colour and rank follow from the head).
uint32_t ColumnWord(const Board& b, int c) {
  int count = b.count[c];
  if (count == 0) return 0;
  int down = b.down[c];
  uint32_t word = static_cast<uint32_t>(down) | static_cast<uint32_t>(count - down) << 3 |
                  static_cast<uint32_t>(b.card[c][down]) << 7;
  for (int j = down + 1, bit = 13; j < count; ++j, ++bit) word |= (b.card[c][j] >> 4 & 1u) << bit;
  return word;
}

PositionKey KeyOf(const Board& b, const Layout& layout, bool symmetry) {
  PositionKey key{};
  int open[solverColumns];
  uint32_t openWords[solverColumns];
  int opens = 0;
  for (int c = 0; c < layout.columns; ++c) {
    key.word[c] = ColumnWord(b, c);
    if (symmetry && b.down[c] == 0) {
      open[opens] = c;
      openWords[opens++] = key.word[c];
    }
  }
  for (int k = 1; k < opens; ++k) {
    for (int j = k; j > 0 && openWords[j - 1] > openWords[j]; --j) std::swap(openWords[j - 1], openWords[j]);
  }
  for (int k = 0; k < opens; ++k) key.word[open[k]] = openWords[k];
  key.word[7] = b.stockMask | static_cast<uint32_t>(b.cursor) << 24;
  return key;
}

bool AllHome(const Board& b) { return b.home[0] == 13 && b.home[1] == 13 && b.home[2] == 13 && b.home[3] == 13; }

// With nothing hidden and nothing left in the stock the lowest card in the tableau is always on
// top of its column and next for its foundation, so every card goes home.
bool Open(const Board& b, const Layout& layout) {
  if (b.stockMask != 0) return false;
  for (int c = 0; c < layout.columns; ++c) {
    if (b.down[c] != 0) return false;
  }
  return true;
}

class Search {
 public:
  Search(const Layout& layout, const SolverReductions& reductions, uint64_t budget,
         const std::atomic<bool>* cancel)
      : layout(layout), reductions(reductions), budget(budget), cancel(cancel) {}

  bool Visit(Board b);

  std::vector<Move> path;
  uint64_t nodes = 0;
  bool stopped = false;

 private:
  bool OutOfTime();
  bool TryMoves(const Board& b);

  const Layout& layout;
  SolverReductions reductions;
  uint64_t budget;
  const std::atomic<bool>* cancel;
  LostTable lost;
};

bool Search::OutOfTime() {
  if (++nodes > budget) stopped = true;
  if ((nodes & 1023) == 0 && cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
    stopped = true;
  }
  return stopped;
}

bool Search::Visit(Board b) {
  size_t mark = path.size();
  Move safe;
  while (reductions.safeMoves && FindSafeMove(b, layout, safe)) {
    path.push_back(safe);
    ApplyMove(b, layout, safe, reductions.cursorClasses);
  }
  if (AllHome(b) || (reductions.openWin && Open(b, layout))) return true;
  if (reductions.deadEnds && BuriedForGood(b, layout, reductions.wasteDeadEnds, reductions.hiddenHeads)) {
    path.resize(mark);
    return false;
  }
  if (!OutOfTime()) {
    PositionKey key = KeyOf(b, layout, reductions.symmetry);
    if (!reductions.lostTable || !lost.Contains(key)) {
      if (TryMoves(b)) return true;
      if (!stopped && reductions.lostTable) lost.Insert(key);
    }
  }
  path.resize(mark);
  return false;
}

bool Search::TryMoves(const Board& b) {
  Move moves[maxMoves];
  int n = GenerateMoves(b, layout, reductions, moves);
  std::stable_sort(moves, moves + n, [](const Move& x, const Move& y) { return x.score > y.score; });
  for (int i = 0; i < n && !stopped; ++i) {
    Board child = b;
    ApplyMove(child, layout, moves[i], reductions.cursorClasses);
    path.push_back(moves[i]);
    if (Visit(child)) return true;
    path.pop_back();
  }
  return false;
}

// The key packs a run as its head and the suit of each card on it, which takes a run that
// descends in alternating colours, as every run of the game does.
bool RunValid(const SolverColumn& column) {
  for (int j = column.faceDown + 1; j < column.count; ++j) {
    int below = column.card[j - 1], card = column.card[j];
    bool builds = (below - 1) % 13 == (card - 1) % 13 + 1 && ((below - 1) / 26 != (card - 1) / 26);
    if (!builds) return false;
  }
  return true;
}

bool Representable(const SolverPosition& p) {
  if (p.columns < 1 || p.columns > solverColumns) return false;
  for (int c = 0; c < p.columns; ++c) {
    const SolverColumn& column = p.column[c];
    if (column.count < 0 || column.count >= maxColumnCards || column.faceDown < 0 || column.faceDown > 7) return false;
    if (column.count > 0 && (column.faceDown >= column.count || !RunValid(column))) return false;
  }
  return p.stockPos >= 0 && p.stockPos <= solverStockSize;
}

}  // namespace

SolveResult Solve(const SolverPosition& start, uint64_t budgetNodes,
                  const std::atomic<bool>* cancel, SolverReductions reductions) {
  SolveResult result;
  if (!Representable(start)) return result;
  Layout layout;
  Board b = BoardFromPosition(start, layout);
  if (reductions.cursorClasses) b.cursor = static_cast<uint8_t>(CursorClass(layout.rule, b.stockMask, b.cursor));
  Search search(layout, reductions, budgetNodes, cancel);
  bool won = search.Visit(b);
  result.nodes = std::min(search.nodes, budgetNodes);
  if (won) {
    result.verdict = Verdict::winnable;
    result.line = WinningLine(start, search.path);
  } else if (!search.stopped) {
    result.verdict = Verdict::lost;
  }
  return result;
}
