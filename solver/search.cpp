#include <algorithm>

#include "solver/board.h"
#include "solver/dead_end.h"
#include "solver/line.h"
#include "solver/lost_table.h"
#include "solver/moves.h"
#include "solver/proofs.h"
#include "solver/solver.h"

namespace {

// Other move orders than the plain one add up to this to each move's score: enough to drown
// the plain scores, so that a pass may try any move first.
constexpr int jitter = 200;
constexpr uint64_t passUnit = 1'000;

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

// The columns' words, those of the columns without face-down cards sorted, and the stock's.
struct Words {
  uint32_t word[solverColumns + 1];
};

Words WordsOf(const Board& b, const Layout& layout, bool symmetry) {
  Words words{};
  int open[solverColumns];
  uint32_t openWords[solverColumns];
  int opens = 0;
  for (int c = 0; c < layout.columns; ++c) {
    words.word[c] = ColumnWord(b, c);
    if (symmetry && b.down[c] == 0) {
      open[opens] = c;
      openWords[opens++] = words.word[c];
    }
  }
  for (int k = 1; k < opens; ++k) {
    for (int j = k; j > 0 && openWords[j - 1] > openWords[j]; --j) std::swap(openWords[j - 1], openWords[j]);
  }
  for (int k = 0; k < opens; ++k) words.word[open[k]] = openWords[k];
  words.word[solverColumns] = b.stockMask | static_cast<uint32_t>(b.cursor) << 24;
  return words;
}

// Each column word takes its 13 bits of counts and head and one bit per card on the head, the
// stock word 29 bits: with at most 13 cards to a run and 52 in all, at most 165 bits. The counts
// come before the suits they measure, so no two positions share a key.
PositionKey Pack(const Words& words) {
  PositionKey key{};
  int at = 0;
  auto put = [&key, &at](uint64_t value, int bits) {
    key.word[at >> 6] |= value << (at & 63);
    if ((at & 63) + bits > 64) key.word[(at >> 6) + 1] |= value >> (64 - (at & 63));
    at += bits;
  };
  for (int c = 0; c < solverColumns; ++c) {
    int run = static_cast<int>(words.word[c] >> 3 & 15);
    put(words.word[c], 13 + (run > 0 ? run - 1 : 0));
  }
  put(words.word[solverColumns], 29);
  return key;
}

// The relaxed game's key of the same cards: the stock's cards without its cursor, since there
// every cursor is one state, and a bit that no position's own key sets (they take 165 bits).
PositionKey RelaxedKey(Words words) {
  words.word[solverColumns] &= (1u << solverStockSize) - 1;
  PositionKey key = Pack(words);
  key.word[2] |= uint64_t{1} << 63;
  return key;
}

// The game that every dealing rule relaxes: one card at a time with unlimited passes, where every
// present stock card can be brought to the waste whatever has been taken.
constexpr SolverStockRule relaxedRule{1, true};

// The restart sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ... at i = 1, 2, 3, ...: many short passes
// in other orders find the wins that one order buries, and every length comes back often enough
// for a proof that needs a long pass.
uint64_t Luby(uint64_t i) {
  for (int k = 1;; ++k) {
    uint64_t full = (uint64_t{1} << k) - 1;
    if (i == full) return uint64_t{1} << (k - 1);
    if (i < full) return Luby(i - (full >> 1));
  }
}

// Pass k may visit this many positions more than the passes before it.
uint64_t PassBudget(int pass) { return passUnit * Luby(static_cast<uint64_t>(pass) + 1); }

bool AllHome(const Board& b) { return b.home[0] == 13 && b.home[1] == 13 && b.home[2] == 13 && b.home[3] == 13; }

bool NothingFaceDown(const Board& b, const Layout& layout) {
  for (int c = 0; c < layout.columns; ++c) {
    if (b.down[c] != 0) return false;
  }
  return true;
}

// With nothing hidden and nothing left in the stock the lowest card in the tableau is always on
// top of its column and next for its foundation, so every card goes home.
bool Open(const Board& b, const Layout& layout) { return b.stockMask == 0 && NothingFaceDown(b, layout); }

// The same when every stock card stays within reach whatever is taken, as with unlimited passes
// one card at a time: the lowest card not home is then on top of its column or in the stock.
bool OpenWithAllStockInReach(const Board& b, const Layout& layout) {
  return AllStockInReach(layout.rule) && NothingFaceDown(b, layout);
}

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdu;
  h ^= h >> 33;
  return h;
}

// The same for every visit of a position in one pass, so that its moves keep their order.
uint64_t Salt(const Words& words, int order) {
  return Mix(words.word[7] ^ Mix(words.word[0] + static_cast<uint64_t>(order)) ^ words.word[3]);
}

// Moves known to lead to lost positions: of two independent moves, once one has been tried
// first and lost, the position after the other need not try it, since the two orders meet.
// A stock move that meets the lost one only up to the cursor waits: played after the other, it
// leads to the lost order's position but for the cursor, from which every card that the lost
// order's cursor reaches is lost too, until a stock move. Dropping one only costs time, so the
// set stops at its size.
struct Asleep {
  static constexpr int most = 32;
  Move move[most];  // score: for a waiting move the stock position taken before it, 0 for a lost one
  int n = 0;
  uint32_t lostTakes = 0;  // stock positions whose cards are lost to take, wherever they go
  void Add(Move m, int takenAfter) {
    if (n == most) return;
    m.score = static_cast<int16_t>(takenAfter);
    move[n++] = m;
  }
  // The entry for m: -1 for none.
  int Find(const Move& m) const {
    for (int k = 0; k < n; ++k) {
      if (move[k].from == m.from && move[k].to == m.to && move[k].pos == m.pos) return k;
    }
    return -1;
  }
  bool Holds(const Move& m) const {
    if (m.from == wasteSource && (lostTakes & 1u << (m.pos - 1)) != 0) return true;
    int k = Find(m);
    return k >= 0 && move[k].score == 0;
  }
};

// The stock's reach after each card is taken from one position, worked out once each.
struct TakeReach {
  const Layout& layout;
  const Board& before;
  bool cursorClasses;
  uint32_t known = 0;
  uint32_t reach[solverStockSize + 1] = {};
  uint32_t After(int pos) {
    if ((known & 1u << (pos - 1)) == 0) {
      reach[pos] = ReachAfterTake(layout, before, pos, cursorClasses);
      known |= 1u << (pos - 1);
    }
    return reach[pos];
  }
};

// Which proofs a search keeps and reads: its own under its own keys; those of the relaxed game
// too; or, searching the relaxed game, those alone.
enum class Keys { own, ownAndRelaxed, relaxed };

class Search {
 public:
  Search(const Layout& layout, const SolverReductions& reductions, LostTable& lost,
         const std::atomic<bool>* cancel, Keys keys)
      : layout(layout), reductions(reductions), cancel(cancel), lost(lost), keys(keys) {}

  // One pass in the move order numbered `order` (0 the plain one), until it decides or the
  // search has visited `until` positions in all.
  bool Pass(const Board& b, int order, uint64_t until);

  std::vector<Move> path;
  uint64_t nodes = 0;
  bool stopped = false;    // this pass ran out
  bool cancelled = false;

 private:
  bool Visit(Board b, Asleep asleep);
  bool OutOfTime();
  bool TryMoves(const Board& b, uint64_t salt, Asleep& asleep);
  // The counterparts of asleep after m, made at the position takes reach from.
  Asleep After(const Asleep& asleep, TakeReach& takes, const Move& m) const;
  // The same, and where m waited, the cards its lost order's cursor reaches in child.
  Asleep Child(const Asleep& asleep, TakeReach& takes, const Board& child, const Move& m) const;

  const Layout& layout;
  SolverReductions reductions;
  const std::atomic<bool>* cancel;
  LostTable& lost;
  Keys keys;
  int order = 0;
  uint64_t until = 0;
};

bool Search::Pass(const Board& b, int passOrder, uint64_t passUntil) {
  order = passOrder;
  until = passUntil;
  stopped = false;
  path.clear();
  return Visit(b, Asleep{});
}

bool Search::OutOfTime() {
  if (++nodes > until) stopped = true;
  if ((nodes & 1023) == 0 && cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
    stopped = cancelled = true;
  }
  return stopped;
}

Asleep Search::After(const Asleep& asleep, TakeReach& takes, const Move& m) const {
  Asleep after;
  bool take = m.from == wasteSource;
  after.lostTakes = take ? 0 : asleep.lostTakes;
  for (int k = 0; k < asleep.n; ++k) {
    Move a = asleep.move[k];
    bool lost = a.score == 0;
    if ((lost || !take) && Counterpart(layout, a, m, reductions.cursorClasses)) {
      after.Add(a, a.score);
    } else if (lost && take && a.from == wasteSource && TakenEitherWay(a, m, takes.After(a.pos), takes.After(m.pos))) {
      after.Add(a, m.pos);
    }
  }
  return after;
}

Asleep Search::Child(const Asleep& asleep, TakeReach& takes, const Board& child, const Move& m) const {
  Asleep next = After(asleep, takes, m);
  int k = asleep.Find(m);
  if (k >= 0 && asleep.move[k].score != 0) {
    next.lostTakes |= ReachHadTakenLast(layout, child, asleep.move[k].score, reductions.cursorClasses);
  }
  return next;
}

bool Search::Visit(Board b, Asleep asleep) {
  size_t mark = path.size();
  Move safe;
  while (reductions.safeMoves && FindSafeMove(b, layout, reductions.safeRanks, safe)) {
    path.push_back(safe);
    Board before = b;
    ApplyMove(b, layout, safe, reductions.cursorClasses);
    if (asleep.n > 0 || asleep.lostTakes != 0) {
      TakeReach takes{layout, before, reductions.cursorClasses};
      asleep = Child(asleep, takes, b, safe);
    }
  }
  if (AllHome(b) || (reductions.openWin && Open(b, layout)) ||
      (reductions.openStockWin && OpenWithAllStockInReach(b, layout))) {
    return true;
  }
  // Most positions met are proven lost already: the table answers before the dearer dead-end
  // test. A dead end is not counted as a searched position, a proven loss is.
  Words words = WordsOf(b, layout, reductions.symmetry);
  PositionKey key = keys == Keys::relaxed ? RelaxedKey(words) : Pack(words);
  bool proven = reductions.lostTable &&
                (lost.Contains(key) || (keys == Keys::ownAndRelaxed && lost.Contains(RelaxedKey(words))));
  bool deadEnd = !proven && reductions.deadEnds && BuriedForGood(b, layout, reductions);
  if (!deadEnd && !OutOfTime() && !proven) {
    uint64_t before = nodes;
    if (TryMoves(b, order == 0 ? 0 : Salt(words, order), asleep)) return true;
    if (!stopped && reductions.lostTable) lost.Insert(key, nodes - before);
  }
  path.resize(mark);
  return false;
}

// Other orders than the plain one shake up the scores by a few points, position by position.
bool Search::TryMoves(const Board& b, uint64_t salt, Asleep& asleep) {
  Move moves[maxMoves];
  int n = GenerateMoves(b, layout, reductions, moves);
  if (salt != 0) {
    for (int i = 0; i < n; ++i) {
      uint64_t h = Mix(salt + static_cast<uint64_t>(moves[i].from) * 64 + moves[i].to * 8 + moves[i].pos * 4096u);
      moves[i].score = static_cast<int16_t>(moves[i].score + static_cast<int>(h % jitter));
    }
  }
  std::stable_sort(moves, moves + n, [](const Move& x, const Move& y) { return x.score > y.score; });
  TakeReach takes{layout, b, reductions.cursorClasses};
  for (int i = 0; i < n && !stopped; ++i) {
    if (asleep.Holds(moves[i])) continue;
    Board child = b;
    ApplyMove(child, layout, moves[i], reductions.cursorClasses);
    path.push_back(moves[i]);
    if (Visit(child, Child(asleep, takes, child, moves[i]))) return true;
    path.pop_back();
    if (!reductions.independentOnce) continue;
    int k = asleep.Find(moves[i]);
    if (k >= 0) {
      asleep.move[k].score = 0;
    } else {
      asleep.Add(moves[i], 0);
    }
  }
  return false;
}

// The key packs a run as its head and the suit of each card on it, which takes a run that
// descends in alternating colours, as every run of the game does.
bool RunValid(const SolverColumn& column) {
  for (int j = column.faceDown + 1; j < column.count; ++j) {
    if (!Builds(CardCode(column.card[j]), CardCode(column.card[j - 1]))) return false;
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
  return p.stockPos >= 0 && p.stockPos <= solverStockSize && p.rule.turned >= 1 && p.rule.turned <= solverStockSize;
}

// A pass's share of what is left of the budget. Without restarts the one pass takes all of it,
// or, of the relaxed game's pass before the first of the rule's own, half.
uint64_t Share(const SolverReductions& reductions, uint64_t left, int pass, bool halve) {
  if (!reductions.restarts) return halve ? left / 2 : left;
  return std::min(left, PassBudget(pass));
}

// The rule's own search, and beside it the relaxed game's while that is undecided.
struct Games {
  Search& search;
  const Board& start;
  Search& relaxed;
  const Board& relaxedStart;
  bool relaxedOpen;
};

// A pass of the relaxed game before each pass of the rule's own, the two sharing the budget;
// true when either decides.
bool RunPasses(Games& g, const SolverReductions& reductions, uint64_t budget, const std::atomic<bool>* cancel,
               bool& won) {
  auto left = [&] { return budget - std::min(budget, g.search.nodes + g.relaxed.nodes); };
  for (int pass = 0;; ++pass) {
    if (g.relaxedOpen) {
      bool relaxedWon = g.relaxed.Pass(g.relaxedStart, pass, g.relaxed.nodes + Share(reductions, left(), pass, true));
      if (!relaxedWon && !g.relaxed.stopped) return true;
      g.relaxedOpen = !relaxedWon;
      if (g.relaxed.cancelled || left() == 0) return false;
      // Each search looks at cancel after its own thousand positions; two in turn look here too.
      if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    }
    won = g.search.Pass(g.start, pass, g.search.nodes + Share(reductions, left(), pass, false));
    if (won || !g.search.stopped) return true;
    if (g.search.cancelled || left() == 0) return false;
  }
}

}  // namespace

// Beside a rule that keeps stock cards out of reach, the same cards in the relaxed game: a loss
// there is a loss here, and its proofs answer the positions here with the same cards.
SolveResult Solve(const SolverPosition& start, uint64_t budgetNodes,
                  const std::atomic<bool>* cancel, SolverReductions reductions, SolverProofs* proofs) {
  SolveResult result;
  if (!Representable(start)) return result;
  Layout layout;
  Board b = BoardFromPosition(start, layout);
  if (reductions.cursorClasses) b.cursor = static_cast<uint8_t>(CursorClass(layout.rule, b.stockMask, b.cursor));
  std::unique_ptr<SolverProofs> own;
  if (proofs == nullptr) proofs = (own = std::make_unique<SolverProofs>()).get();
  SolverProofs::Held& held = proofs->Contents();
  BindProofs(held, b, layout);
  bool relax = reductions.relaxation && !AllStockInReach(layout.rule);
  Layout relaxedLayout = layout;
  relaxedLayout.rule = relaxedRule;
  Board relaxedStart = b;
  relaxedStart.cursor = 0;
  Search search(layout, reductions, held.lost, cancel, relax && reductions.relaxedProofs ? Keys::ownAndRelaxed : Keys::own);
  Search relaxed(relaxedLayout, reductions, held.lost, cancel, Keys::relaxed);
  Games games{search, b, relaxed, relaxedStart, relax};
  bool won = false;
  bool decided = RunPasses(games, reductions, budgetNodes, cancel, won);
  result.nodes = std::min(search.nodes + relaxed.nodes, budgetNodes);
  if (won) {
    result.verdict = Verdict::winnable;
    result.line = WinningLine(start, search.path);
  } else if (decided) {
    result.verdict = Verdict::lost;
  }
  return result;
}
