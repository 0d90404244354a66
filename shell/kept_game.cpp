/*
 * Turns the game in play into one line of blank-separated numbers and back. GameNow gathers the
 * global records and KeptGameText writes them; ReadKeptGame parses the same fields in the same
 * order, then checks the board against the deck that the seed shuffles. PutKeptGame copies records
 * back but neither seed nor rule, so the caller deals first. A field added to the writer needs its
 * twin in the reader, and a new header.
 */
#include "shell/kept_game.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string_view>

#include "game/deal.h"

namespace {

// A text from another build, older or newer, is not read at all.
constexpr std::string_view header = "parvenna-game-1";

// A failure sticks: ok stays false while parsing runs on, so the caller tests it once at the end.
struct Reader {
  std::string_view rest;
  bool ok = true;

  // From " 12 7" it returns "12" and leaves " 7"; at the end it returns an empty token, which
  // Number refuses.
  std::string_view Token() {
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) start = rest.size();
    size_t end = rest.find(' ', start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view token = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return token;
  }

  // A decimal number from low to high, digits only (a minus sign for a negative low).
  int64_t Number(int64_t low, int64_t high) {
    std::string_view token = Token();
    int64_t value = 0;
    // from_chars stops quietly at the first odd character: "12x" gives 12, and only the end test
    // refuses it. "-0" is in range for a low of 0, hence the sign test.
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || error != std::errc() || end != token.data() + token.size() ||
        value < low || value > high || (token[0] == '-' && low >= 0)) {
      ok = false;
      return low;
    }
    return value;
  }

  int16_t Short(int64_t low, int64_t high) { return static_cast<int16_t>(Number(low, high)); }
};

// Cards 1..52 each once, over the stock and the piles.
struct Seen {
  bool card[53] = {};
  int count = 0;
  bool ok = true;
  void Add(CardRef ref) {
    // The range is tested first, as ref is also the index.
    if (ref < 1 || ref > 52 || card[ref]) ok = false;
    else card[ref] = true;
    ++count;
  }
};

// With firstUp 3 and count 5, slots 1 and 2 must be face down and 3 to 5 face up. An empty column
// needs firstUp 0.
bool SoundColumn(const Pile& pile, Seen& seen) {
  if (pile.count > 0 && pile.firstUp < 1) return false;
  for (int j = 1; j <= pile.count; ++j) {
    seen.Add(pile.slot[j].card);
    if (pile.slot[j].face != (j < pile.firstUp ? faceDown : faceUp)) return false;
  }
  return pile.firstUp <= pile.count;
}

// The foundation of suit s holds its ace to its firstUp-th card in order.
bool SoundFoundation(const Pile& pile, int suit, const CardInfo (&cards)[53], Seen& seen) {
  // A foundation keeps its height in firstUp and leaves count at 0.
  if (pile.count != 0) return false;
  for (int j = 1; j <= pile.firstUp; ++j) {
    CardRef ref = pile.slot[j].card;
    seen.Add(ref);
    if (!seen.ok || cards[ref].suit != suit || cards[ref].rank != j) return false;
  }
  return true;
}

// Taken cards leave zeros among slots 1 to 24, so the cards are counted and compared with
// stock[0].
bool SoundStock(const KeptGame& game, Seen& seen) {
  int left = 0;
  for (int k = 1; k <= 24; ++k) {
    if (game.stock[k] == 0) continue;
    seen.Add(game.stock[k]);
    ++left;
  }
  for (int k = 25; k <= 52; ++k) {
    if (game.stock[k] != 0) return false;
  }
  return left == game.stock[0];
}

bool SoundBoard(const KeptGame& game) {
  CardInfo cards[53];
  uint32_t seed = game.seed;
  // Card numbers are places in the shuffled deck; suit and rank are known only after this.
  ShuffleInto(seed, cards);
  Seen seen;
  if (!SoundStock(game, seen)) return false;
  for (int p = 1; p <= lastColumn; ++p) {
    if (!SoundColumn(game.piles[p], seen)) return false;
  }
  for (int f = firstFoundation; f <= lastFoundation; ++f) {
    if (!SoundFoundation(game.piles[f], f - lastColumn, cards, seen)) return false;
  }
  // 52 additions without a repeat make a whole deck.
  return seen.ok && seen.count == 52;
}

}  // namespace

KeptGame GameNow(uint32_t seed) {
  KeptGame game;
  // Clears the padding too, which memcmp would otherwise see as a change.
  std::memset(&game, 0, sizeof game);
  game.seed = seed;
  game.rule = dealRule;
  std::memcpy(game.piles, piles, sizeof piles);
  std::memcpy(game.stock, stock, sizeof stock);
  game.stockPos = stockPos;
  game.passCount = passCount;
  game.hintUsed = hintUsed;
  game.showCounts = showCounts;
  return game;
}

std::string KeptGameText(const KeptGame& game) {
  std::ostringstream out;
  out << header << ' ' << game.seed << ' ' << game.rule << ' ' << game.stockPos << ' '
      << game.passCount << ' ' << game.hintUsed << ' ' << game.showCounts;
  for (int16_t s : game.stock) out << ' ' << s;
  for (int p = 1; p <= lastFoundation; ++p) {
    const Pile& pile = game.piles[p];
    out << ' ' << pile.firstUp << ' ' << pile.count;
    // Empty slots are written too, so each pile takes 62 numbers and the reader needs no lengths.
    for (int j = 1; j <= 30; ++j) out << ' ' << pile.slot[j].card << ' ' << pile.slot[j].face;
  }
  return out.str();
}

bool ReadKeptGame(const std::string& text, KeptGame& game) {
  Reader in{text};
  if (in.Token() != header) return false;
  std::memset(&game, 0, sizeof game);
  game.seed = static_cast<uint32_t>(in.Number(0, UINT32_MAX));
  game.rule = in.Short(0, dealRuleCount - 1);
  game.stockPos = in.Short(0, 24);
  game.passCount = in.Short(0, INT16_MAX);
  game.hintUsed = in.Number(0, 1) != 0;
  game.showCounts = in.Number(0, 1) != 0;
  game.stock[0] = in.Short(0, 24);
  for (int k = 1; k <= 52; ++k) game.stock[k] = in.Short(0, 52);
  for (int p = 1; p <= lastFoundation; ++p) {
    Pile& pile = game.piles[p];
    // A slot number in a column, but a number of cards on a foundation.
    pile.firstUp = in.Short(0, p <= lastColumn ? 30 : fullFoundation);
    pile.count = in.Short(0, 30);
    for (int j = 1; j <= 30; ++j) {
      pile.slot[j].card = in.Short(0, 52);
      pile.slot[j].face = in.Short(faceEmpty, faceDown);
    }
  }
  // SoundBoard comes last because it uses these numbers as indexes and loop bounds, which must be
  // in range by then.
  return in.ok && in.Token().empty() && SoundBoard(game);
}

void PutKeptGame(const KeptGame& game) {
  std::memcpy(piles, game.piles, sizeof piles);
  std::memcpy(stock, game.stock, sizeof stock);
  stockPos = game.stockPos;
  passCount = game.passCount;
  hintUsed = game.hintUsed;
  showCounts = game.showCounts;
}
