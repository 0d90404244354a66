// The screen's places, each written once. Read by the drawing of the board, the panel and the
// pages, by every hit test (the hand, the foundations, the button row, the pages) and by the
// writer of winning scripts.
#pragma once
#include <iterator>

#include "game/records.h"

// A rectangle of the picture, its corners included.
struct Box {
  int left, top, right, bottom;
};

struct Point {
  int x, y;
};

constexpr bool Inside(const Box& b, int x, int y) {
  return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}
// Strictly inside a drawn frame: the pages take presses within their boxes' lines only.
constexpr bool Within(const Box& b, int x, int y) {
  return x > b.left && x < b.right && y > b.top && y < b.bottom;
}
constexpr Point Centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

// A card drawn at (x, y) covers x..x + cardRight and y..y + cardBottom.
constexpr int cardRight = 46;
constexpr int cardBottom = 50;
// The cards in hand hang this far left of the pointer, so that it holds them by the middle, and
// their top this far above it while they are carried.
constexpr int handOffset = 23;
constexpr int handAbove = 20;

// The seven columns and the four foundations (piles 8..11) share one pitch.
constexpr int columnPitch = 55;
constexpr int slotStep = 12;  // each card of a column lies this far below the one before
constexpr int ColumnX(int n) { return columnPitch * (n - 1); }
constexpr int SlotY(int j) { return slotStep * (j - 1); }
constexpr int PileUnder(int x) { return x / columnPitch + 1; }  // 1..7 a column, 8 or more not

// The foundations lie a little right of the columns above them.
constexpr int foundationShift = 10;
constexpr int foundationY = 180;
constexpr int FoundationX(int n) { return ColumnX(n) + foundationShift; }
constexpr int FoundationUnder(int x) { return (x - foundationShift) / columnPitch + 1; }
constexpr bool OnFoundationRow(int y) { return y >= foundationY && y <= foundationY + cardBottom; }

constexpr int stockX = 445;
constexpr int wasteX = 500;
constexpr int stockY = 20;
constexpr Box stockCard{stockX, stockY, stockX + cardRight, stockY + cardBottom};
constexpr Box wasteCard{wasteX, stockY, wasteX + cardRight, stockY + cardBottom};
// The hand takes the waste card, and gives it back, anywhere right of the waste's left edge
// above the foundations; the right button sends it home from the card alone.
constexpr Box wasteReach{wasteX + 1, 0, 639, 99};
constexpr Box wasteHomeReach{wasteX + 1, 0, 549, 69};
// A press on the stock or on NEXT below it turns the stock.
constexpr Box nextReach{440, 0, 490, 92};

// Where the pointer may go on the board, and after SHOW: INFO to EXIT only.
constexpr Box boardLimits{23, 20, 616, 349};
constexpr Box showLimits{420, 337, 639, 349};

// The button row: presses below buttonRowTop - 1 act on the board.
constexpr int buttonRowTop = 337;
constexpr int buttonRowBottom = 349;
constexpr int buttonLabelY = 344;

enum ButtonId { replayButton, selfButton, hintButton, autoButton, showButton, infoButton,
                rulesButton, shuffleButton, exitButton, nextButton };

// The drawn box and label of each button, and the columns its press takes: partly narrower than
// the box, as the row was always hit-tested.
struct Button {
  const char* label;
  Box box;
  int labelX, labelY;
  int pressLeft, pressRight;
};

constexpr Button buttonRow[] = {
    {"REPLAY", {159, 337, 215, 349}, 164, 344, 175, 215},
    {"SELF", {224, 337, 264, 349}, 229, 344, 224, 263},
    {"HINT", {273, 337, 313, 349}, 278, 344, 274, 312},
    {"AUTO", {322, 337, 362, 349}, 327, 344, 323, 361},
    {"SHOW", {371, 337, 411, 349}, 376, 344, 372, 410},
    {"INFO", {420, 337, 460, 349}, 424, 344, 421, 459},
    {"RULES", {469, 337, 519, 349}, 475, 344, 470, 518},
    {"SHUFFLE", {528, 337, 590, 349}, 533, 344, 528, 590},
    {"EXIT", {599, 337, 639, 349}, 605, 344, 599, 639},
    {"NEXT", {450, 80, 490, 92}, 456, 87, 450, 490},  // a press on it is one on nextReach
};
constexpr int rowButtonCount = exitButton + 1;  // NEXT is drawn with the row but lies on the board

// SELF goes on playing while the pointer rests here, a little wider than its button.
constexpr Box selfRest{224, 336, 265, 349};
// Left of the row, a press switches the hidden stock counters on.
constexpr int countersRight = 49;

// The points presses aim at: the hint and the writer of winning scripts press there.
constexpr Point ColumnPoint(int n) { return {ColumnX(n) + handOffset, 150}; }
constexpr Point wastePoint = Centre(wasteCard);
constexpr Point stockPoint = Centre(stockCard);
constexpr Point ButtonPoint(int id) { return Centre(buttonRow[id].box); }

// The pages: the bottom boxes of the settings page and the help page's Continue.
constexpr int pageLabelY = 340;
struct PageBox {
  Box box;
  int labelX;
  const char* label;
};
// Save, a box for each rule in its turn from rule1Box on, labelled with the rule's numeral, then
// Continue.
enum PageBoxId { saveBox, rule1Box, continueBox = rule1Box + dealRuleCount };
struct RuleLabels {
  char numeral[dealRuleCount][2];
};
constexpr RuleLabels MakeRuleLabels() {
  RuleLabels labels{};
  for (int k = 0; k < dealRuleCount; ++k) labels.numeral[k][0] = RuleNumeral(k);
  return labels;
}
inline constexpr RuleLabels ruleLabels = MakeRuleLabels();
constexpr PageBox RuleChoiceBox(int k) {
  return {{507 + 20 * k, 337, 521 + 20 * k, 349}, 511 + 20 * k, ruleLabels.numeral[k]};
}
constexpr PageBox pageBoxes[] = {
    {{464, 337, 501, 349}, 468, "Save"},
    RuleChoiceBox(0), RuleChoiceBox(1), RuleChoiceBox(2),
    {{567, 337, 639, 349}, 572, "Continue"},
};
// Another rule needs its box in the row, and room for it before Continue.
static_assert(std::size(pageBoxes) == continueBox + 1);
// The settings page takes a bottom box's press anywhere below its top line, between its sides.
constexpr bool InBottomBox(const Box& b, int x, int y) { return y > b.top && x > b.left && x < b.right; }

// The settings page: eight colour swatches, the beep switch, a box before each rule's text.
constexpr int swatchPitch = 50;
constexpr int swatchWidth = 30;
constexpr Box Swatch(int s) { return {swatchPitch * s, 130, swatchPitch * s + swatchWidth, 150}; }
constexpr Box swatchRow{Swatch(1).left, 130, Swatch(8).right, 150};
// The mark under the swatch chosen.
constexpr Box ColourMark(int s) { return {Swatch(s).left + 10, 155, Swatch(s).left + 20, 160}; }
constexpr Box beepSwitch{80, 170, 150, 190};
// The marks under the beep's ON and OFF.
constexpr Box beepOnMark{96, 185, 110, 187};
constexpr Box beepOffMark{135, 185, 160, 187};
// With the hidden counters on, the table colour's number beside the swatches, on its box.
constexpr Box intensityBox{460, 130, 500, 150};
constexpr Point intensityText{474, 140};
// Where the page's blocks of lines start: the colours' heading, the beep's line, the rules'
// heading, each rule's line (a blank one between two), the question before the bottom row.
constexpr Point coloursText{40, 100};
constexpr Point beepText{40, 175};
constexpr Point rulesText{40, 200};
constexpr Point ruleLinesText{80, 230};
constexpr int rulePitch = 20;
constexpr Point ruleQuestionText{80, 300};
// A box before each rule's line, a little above its text.
constexpr Box RuleBox(int k) {
  return {76, ruleLinesText.y - 3 + rulePitch * k, 90, ruleLinesText.y + 9 + rulePitch * k};
}

// The pages' heading, centred; the help page's lines start below it.
constexpr Point pageHeading{320, 20};
constexpr Point helpText{50, 60};

// The board's right part: the line that divides it off, the title block's anchor (the name,
// the version and the author hang from it) and, left of the panel, the win banner's lines,
// centred.
constexpr Box panelDivider{385, 0, 386, 335};
constexpr Point titleAnchor{405, 270};
constexpr Point winText{200, 200};
constexpr Point helpedText{200, 280};

// The hidden stock counters, right of the stock: cards in the stock, turned, passes.
constexpr int counterX = 464;
constexpr int totalY = 22;
constexpr int wasteCountY = 32;
constexpr int passY = 52;
