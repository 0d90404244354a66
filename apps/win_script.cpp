/*
 * Builds the script as text: a seed, the clicks that choose the rule and deal, the moves, then
 * AUTO and EXIT. Writer appends each action as mouse lines, aimed at the points of
 * display/layout.h, so a changed layout changes the scripts too. Moves must be written in the
 * order given, as each starts from the board the last one left.
 */
#include "apps/win_script.h"

#include "display/layout.h"

namespace {

struct Writer {
  std::string text;
  void Mouse(int x, int y, int buttons) {
    text += "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) + "\n";
  }
  void Click(Point p, int buttons = 1) {
    // The second line, with no buttons, is the release.
    Mouse(p.x, p.y, buttons);
    Mouse(p.x, p.y, 0);
  }
  void Drag(Point from, Point to) {
    Mouse(from.x, from.y, 1);
    // The button stays down through the halfway point. From the waste (523, 45) to column 3 (133,
    // 150) that is (328, 97).
    Mouse((from.x + to.x) / 2, (from.y + to.y) / 2, 1);
    Mouse(to.x, to.y, 1);
    Mouse(to.x, to.y, 0);
  }
  void Comment(const std::string& line) { text += "# " + line + "\n"; }
};

const char* const suitNames[4] = {"hearts", "diamonds", "clubs", "spades"};
const char* const rankNames[14] = {"", "ace", "two", "three", "four", "five", "six", "seven",
                                   "eight", "nine", "ten", "jack", "queen", "king"};

std::string CardName(int id) {
  // Ids run from 1 to 52, thirteen to a suit: 27 gives rank 1 and suit index 2, the ace of clubs.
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
  w.Click(ButtonPoint(rulesButton));
  // The rule counts from 0 and must be below dealRuleCount, or the index would reach Continue's
  // box or pass the end.
  w.Click(Centre(pageBoxes[rule1Box + rule].box));
  w.Click(Centre(pageBoxes[continueBox].box));
  w.Click(ButtonPoint(shuffleButton));
}

void PlayStep(Writer& w, const SolverMove& m) {
  w.Comment(CardName(m.card) + " from " + PlaceName(m.from) + " to " + PlaceName(m.to));
  // The stock is turned first, so that a move from the waste finds its card on top.
  for (int press = 0; press < m.presses; ++press) w.Click(stockPoint);
  Point from = m.from == 0 ? wastePoint : ColumnPoint(m.from);
  if (m.to == 8) {
    // Button 2 is the right one, which sends a card home without a drag.
    w.Click(from, 2);
  } else {
    w.Drag(from, ColumnPoint(m.to));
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
  w.Click(ButtonPoint(autoButton));
  w.Click(ButtonPoint(exitButton));
  return w.text;
}
