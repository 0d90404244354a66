/*
 * Gives the full-screen pages their shared frame: the board picture is put aside, a title and
 * lines of text are drawn, and a click on Continue ends the wait. There is one saved picture, so a
 * second OpenPage before CopyScreenPage(1) would lose the board.
 */
#include "shell/pages.h"

#include <cstring>

#include "display/layout.h"
#include "pc/damage.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"

int16_t lineX, lineY;

// The board picture while a page covers it. Colour numbers, not colours, so a new table colour
// chosen meanwhile shows on the restored board.
static uint8_t savedPage[screenHeight][screenWidth];

void CopyScreenPage(int direction) {
  if (direction == 1) {
    std::memcpy(screen, savedPage, sizeof screen);
    // The copy goes past the drawing calls, so the change must be marked here.
    MarkAllDirty();
  } else {
    std::memcpy(savedPage, screen, sizeof screen);
  }
}

void StartLines(Point at) {
  lineX = static_cast<int16_t>(at.x);
  lineY = static_cast<int16_t>(at.y);
}

void WriteLine(const std::string& text) {
  OutTextXY(lineX, lineY, text);
  // In the 8 x 8 font OpenPage leaves, lines are 10 pixels apart.
  lineY = static_cast<int16_t>(lineY + TextHeight("M") + 2);
}

void WaitContinue() {
  MouseHide();
  SetColor(white);
  const PageBox& go = pageBoxes[continueBox];
  Rectangle(go.box.left, go.box.top, go.box.right, go.box.bottom);
  OutTextXY(go.labelX, pageLabelY, go.label);
  MouseShow();
  int16_t buttons = 0;
  int16_t x = 0;
  int16_t y = 0;
  do {
    MousePoll(buttons, x, y);
  } while (!(buttons == 1 && Within(go.box, x, y)));
  // The held press must not count again on the next screen.
  MouseWaitRelease(1);
}

void OpenPage() {
  MouseHide();
  CopyScreenPage(0);
  ClearDevice();
  SetTextStyle(GothicFont, HorizDir, 7);
  SetColor(lightRed);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(pageHeading.x, pageHeading.y, "Parvenna");
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  SetColor(white);
}
