#include "display/panel.h"

#include "game/records.h"
#include "pc/graphics.h"
#include "pc/text.h"

namespace {

struct Button {
  const char* label;
  int x1, x2, y1, y2;
  int labelX, labelY;
};

// Drawn rectangles; the main loop hit-tests its own, partly narrower, ranges.
constexpr Button buttons[] = {
    {"REPLAY", 159, 215, 337, 349, 164, 344}, {"SELF", 224, 264, 337, 349, 229, 344},
    {"HINT", 273, 313, 337, 349, 278, 344},   {"AUTO", 322, 362, 337, 349, 327, 344},
    {"SHOW", 371, 411, 337, 349, 376, 344},   {"INFO", 420, 460, 337, 349, 424, 344},
    {"RULES", 469, 519, 337, 349, 475, 344},  {"SHUFFLE", 528, 590, 337, 349, 533, 344},
    {"EXIT", 599, 639, 337, 349, 605, 344},   {"NEXT", 450, 490, 80, 92, 456, 87},
};

// The title block hangs from one anchor so that it moves as a whole.
constexpr int anchorX = 405;
constexpr int anchorY = 270;

void DrawTitleBlock() {
  SetTextStyle(GothicFont, HorizDir, 5);
  SetColor(lightBlue);
  OutTextXY(anchorX - 17, anchorY - 15, "Parvenna");
  SetTextStyle(GothicFont, HorizDir, 2);
  SetColor(lightRed);
  OutTextXY(anchorX + 50, anchorY + 25, "Version 1.4");
  OutTextXY(anchorX + 20, anchorY + 47, "By Orvandel");
}

void DrawButtons() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(white);
  for (const Button& b : buttons) {
    Rectangle(b.x1, b.y1, b.x2, b.y2);
    OutTextXY(b.labelX, b.labelY, b.label);
  }
}

}  // namespace

void DrawPanel() {
  SetColor(lightGreen);
  Rectangle(385, 0, 386, 335);
  SetTextJustify(LeftText, CenterText);
  DrawTitleBlock();
  DrawButtons();
}

void ShowWin() {
  gameWon = false;
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(GothicFont, HorizDir, 7);
  SetColor(lightCyan);
  if (selfPlay) {
    OutTextXY(200, 200, " I Won!");
  } else {
    OutTextXY(200, 200, "You Won!");
    SetTextStyle(DefaultFont, HorizDir, 2);
    SetColor(red);
    if (hintUsed) OutTextXY(200, 280, "(With MY help!)");
  }
  selfPlay = false;
}
