/*
 * Draws the fixed screen parts and the win banner through shared drawing state, so font, colour
 * and justification must be set before the text that relies on them.
 */
#include "display/panel.h"

#include "display/layout.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/text.h"

namespace {

// The title block hangs from one anchor so that it moves as a whole.
constexpr int anchorX = titleAnchor.x;
constexpr int anchorY = titleAnchor.y;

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
  for (const Button& b : buttonRow) {
    Rectangle(b.box.left, b.box.top, b.box.right, b.box.bottom);
    OutTextXY(b.labelX, b.labelY, b.label);
  }
}

}  // namespace

void DrawPanel() {
  SetColor(lightGreen);
  Rectangle(panelDivider.left, panelDivider.top, panelDivider.right, panelDivider.bottom);
  // Both helpers below place their text by this justification and do not set it themselves;
  // ShowWin leaves it centred, so it is set again here.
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
    OutTextXY(winText.x, winText.y, " I Won!");
  } else {
    OutTextXY(winText.x, winText.y, "You Won!");
    SetTextStyle(DefaultFont, HorizDir, 2);
    SetColor(red);
    if (hintUsed) OutTextXY(helpedText.x, helpedText.y, "(With MY help!)");
  }
  // Cleared only after the branch above has read it to choose whose win to announce.
  selfPlay = false;
}
