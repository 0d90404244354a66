/*
 * Turns a solved deal into a text script of pointer events and "#" lines that replays it through
 * the game's own screen. One Writer passes through the setup, then the moves in the order given,
 * then the closing button clicks. Each step only appends to its text, so call order is replay
 * order. The points are constants or computed from column numbers; nothing is read back from the
 * board.
 */
#include "tools/win_script.h"

namespace {

// Points the game's hit tests give to each place (inside the pointer limits of the board).
constexpr int wasteX = 520, wasteY = 40;
constexpr int stockX = 465, stockY = 50;
constexpr int dropY = 150;
constexpr int buttonY = 343;
constexpr int rulesX = 494, continueX = 600, shuffleX = 559, autoX = 342, exitX = 610;

// Columns count from 1 and lie 55 apart: column 1 gives 25, column 7 gives 355.
int ColumnX(int col) { return 55 * (col - 1) + 25; }

struct Writer {
  std::string text;
  void Mouse(int x, int y, int buttons) {
    text += "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) + "\n";
  }
  void Click(int x, int y, int buttons = 1) {
    Mouse(x, y, buttons);
    Mouse(x, y, 0);
  }
  // The button stays down through a midpoint and the target, and is released only there.
  void Drag(int fromX, int fromY, int toX, int toY) {
    Mouse(fromX, fromY, 1);
    Mouse((fromX + toX) / 2, (fromY + toY) / 2, 1);
    Mouse(toX, toY, 1);
    Mouse(toX, toY, 0);
  }
  void Comment(const std::string& line) { text += "# " + line + "\n"; }
};

const char* const suitNames[4] = {"hearts", "diamonds", "clubs", "spades"};
const char* const rankNames[14] = {"", "ace", "two", "three", "four", "five", "six", "seven",
                                   "eight", "nine", "ten", "jack", "queen", "king"};

// Ids run from 1 to 52, thirteen to a suit: 27 gives rank 26 % 13 + 1 = 1 and suit 26 / 13 = 2,
// the ace of clubs.
std::string CardName(int id) {
  return std::string(rankNames[(id - 1) % 13 + 1]) + " of " + suitNames[(id - 1) / 13];
}

std::string PlaceName(int place) {
  if (place == 0) return "the waste";
  if (place == 8) return "its foundation";
  return "column " + std::to_string(place);
}

// The settings page sets the rule, and SHUFFLE deals the seed again under it, whatever the
// settings file says.
void ChooseRuleAndDeal(Writer& w, uint32_t seed, int rule) {
  w.text += "seed " + std::to_string(seed) + "\n";
  w.Comment("RULES, choice " + std::to_string(rule + 1) + ", Continue, then SHUFFLE deals it again");
  w.Click(rulesX, buttonY);
  // The rule counts from 0, so rule 2 clicks x = 554 while the comment above says choice 3.
  w.Click(514 + 20 * rule, buttonY);
  w.Click(continueX, buttonY);
  w.Click(shuffleX, buttonY);
}

void PlayStep(Writer& w, const SolverMove& m) {
  w.Comment(CardName(m.card) + " from " + PlaceName(m.from) + " to " + PlaceName(m.to));
  // Stock clicks precede the move, and zero presses writes none.
  for (int press = 0; press < m.presses; ++press) w.Click(stockX, stockY);
  int fromX = m.from == 0 ? wasteX : ColumnX(m.from);
  int fromY = m.from == 0 ? wasteY : dropY;
  if (m.to == 8) {
    // A foundation move is one click with button value 2 on the source, with no target point.
    w.Click(fromX, fromY, 2);
  } else {
    w.Drag(fromX, fromY, ColumnX(m.to), dropY);
  }
}

}  // namespace

std::string WinningScript(uint32_t seed, int rule, const std::vector<SolverMove>& line) {
  Writer w;
  w.Comment("Deal " + std::to_string(seed) + " under dealRule " + std::to_string(rule) +
            ", won in " + std::to_string(line.size()) + " moves (parvenna-solve --script)");
  ChooseRuleAndDeal(w, seed, rule);
  for (const SolverMove& m : line) PlayStep(w, m);
  w.Comment("AUTO after the win sets gameWon again; then EXIT");
  w.Click(autoX, buttonY);
  w.Click(exitX, buttonY);
  return w.text;
}
