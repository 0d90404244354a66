/*
 * Shows the settings page over the board and carries bgColour, dealRule and beepOn between the
 * game's globals and the settings file. SettingsScreen draws the page and then polls the mouse
 * until Continue is pressed. A click changes the globals at once, so a choice holds for this run
 * even if Save is never pressed; Save is what writes the file.
 */
#include "shell/settings.h"

#include <cstdio>
#include <string>

#include "display/layout.h"
#include "game/records.h"
#include "pc/files.h"
#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/system.h"
#include "pc/text.h"
#include "shell/pages.h"
#include "shell/settings_file.h"
#include "shell/settings_path.h"
#include "shell/settings_report.h"
#include "shell/stops.h"

namespace {

// Indexed by dealRule, so the order must follow the rule numbers.
const char* const ruleText[dealRuleCount] = {
    "One card at a time with unlimited passes through the deck",
    "One card at a time going through the deck only once",
    "Every third card with unlimited passes through the deck",
};

void Fill(const Box& b, int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(b.left, b.top, b.right, b.bottom);
}

void BeepMarker(bool on, int colour) { Fill(on ? beepOnMark : beepOffMark, colour); }

// The remainder by 8 picks the swatch: colour 35 gives 3, so the mark belongs to swatch 4. Steps
// of 8 in intensity leave it where it is.
void ColourMarker(int colour) { Fill(ColourMark(bgColour % 8 + 1), colour); }

void DrawColourChoices() {
  StartLines(coloursText);
  WriteLine("Background colors: ");
  SetColor(lightGrey);
  WriteLine(" Left Button select major, Right Button cycle intensity");
  SetColor(white);
  for (int s = 1; s <= 8; ++s) {
    SetFillStyle(SolidFill, s - 1);
    Bar3D(Swatch(s).left, Swatch(s).top, Swatch(s).right, Swatch(s).bottom, 0, false);
  }
  StartLines(beepText);
  WriteLine("Beep:  ON   OFF");
  BeepMarker(beepOn, white);
}

void DrawRuleText() {
  StartLines(rulesText);
  WriteLine("You must tell me how to deal from the deck.  For this I give you three");
  WriteLine("choices. (Sorry, but you cannot change any other rules!)");
  WriteLine(" ");
  DrawRuleChoices();
  StartLines(ruleQuestionText);
  // DrawRuleChoices leaves the last rule's red or grey behind.
  SetColor(white);
  WriteLine("Which rule do you wish to use?");
  for (const PageBox& b : pageBoxes) {
    Rectangle(b.box.left, b.box.top, b.box.right, b.box.bottom);
    OutTextXY(b.labelX, pageLabelY, b.label);
  }
}

void DrawSettingsPage() {
  OpenPage();
  DrawColourChoices();
  DrawRuleText();
  ColourMarker(white);
  MouseShow();
}

// With the hidden counter switch on, the new value is written beside the swatches.
void StepIntensity() {
  // Adding 8 keeps the major colour and wraps after eight steps: 59 becomes 67 % 64 = 3.
  bgColour = static_cast<int16_t>((bgColour + 8) % 64);
  SetPalette(bgIndex, bgColour);
  if (showCounts) {
    Fill(intensityBox, bgIndex);
    char number[8];
    std::snprintf(number, sizeof number, "%2d", bgColour);
    OutTextXY(intensityText.x, intensityText.y, number);
  }
  // One press makes one step, however long it is held.
  MouseWaitRelease(2);
}

void ToggleBeep() {
  beepOn = !beepOn;
  BeepMarker(beepOn, white);
  BeepMarker(!beepOn, bgIndex);
  MouseWaitRelease(1);
}

void ChooseMajor(int x) {
  // The old mark is painted out first, because ColourMarker finds it from bgColour.
  ColourMarker(bgIndex);
  // Swatch s holds colour s - 1, so x must lie on a swatch. The intensity drops back to the
  // lowest.
  bgColour = static_cast<int16_t>(x / swatchPitch - 1);
  ColourMarker(white);
  SetPalette(bgIndex, bgColour);
}

bool InRuleBox(int k, int x, int y) {
  // Needs the rule boxes to stand together in pageBoxes, in rule order.
  return InBottomBox(pageBoxes[rule1Box + k].box, x, y) || Within(RuleBox(k), x, y);
}

// Each region in its turn; they do not overlap.
void LeftClick(int x, int y) {
  if (Within(beepSwitch, x, y)) {
    ToggleBeep();
  } else if (Within(swatchRow, x, y) && x % swatchPitch < swatchWidth) {
    ChooseMajor(x);
  } else if (InBottomBox(pageBoxes[saveBox].box, x, y)) {
    SaveSettings();
    MouseWaitRelease(1);
  } else {
    // No wait for the release here: a held press just sets the same rule again.
    for (int16_t k = 0; k < dealRuleCount; ++k) {
      if (!InRuleBox(k, x, y)) continue;
      dealRule = k;
      DrawRuleChoices();
      return;
    }
  }
}

// One poll of the page; true when Continue was pressed.
bool SettingsPass() {
  int16_t b = 0;
  int16_t x = 0;
  int16_t y = 0;
  MousePoll(b, x, y);
  if (b == 2 && Within(swatchRow, x, y)) StepIntensity();
  if (b == 1) {
    MouseHide();
    LeftClick(x, y);
    MouseShow();
  }
  // Tests the same poll that LeftClick was given; a press on Continue matches none of its regions.
  return b == 1 && InBottomBox(pageBoxes[continueBox].box, x, y);
}

}  // namespace

void ReadSettings() {
  std::string bytes;
  bool opened = false;
  int error = ReadFileHead(settingsPath, settingsReadLimit, bytes, opened);
  // A file that did not open leaves the settings as they stand. One that opens empty reads as
  // three zeros: colour 0, rule 0, beep on.
  if (!opened) return;
  SettingsValues values;
  int number = error != 0 ? IoErrorNumber(error, false) : ParseSettings(bytes, values);
  if (number != 0) FatalReport(IoErrorReport(number, false, settingsPath, error), number);
  bgColour = values.colour;
  dealRule = values.rule;
  beepOn = values.beepOn;
}

void SaveSettings() {
  // The file stores the beep flag inverted: colour 11, rule 2 and beep on become "11 2 0".
  SettingsValues values{bgColour, dealRule, beepOn};
  int error = ReplaceFile(settingsPath, FormatSettings(values));
  if (error == 0) return;
  int number = IoErrorNumber(error, true);
  // The report is a console line, so the graphics screen goes first.
  CloseGraph();
  FatalReport(IoErrorReport(number, true, settingsPath, error), number);
}

void DrawRuleChoices() {
  StartLines(ruleLinesText);
  for (int k = 0; k < dealRuleCount; ++k) {
    SetColor(dealRule == k ? lightRed : lightGrey);
    Rectangle(RuleBox(k).left, RuleBox(k).top, RuleBox(k).right, RuleBox(k).bottom);
    WriteLine(std::string{RuleNumeral(k)} + " - " + ruleText[k]);
    if (k < dealRuleCount - 1) WriteLine(" ");
  }
}

// The RULES press that opened the page may still be held; it must not count as a click on Save
// or on "1", which lie under the button.
void SettingsScreen() {
  MouseWaitRelease(1);
  DrawSettingsPage();
  SettingsStops();
  while (!SettingsPass()) {
  }
  MouseHide();
  // Continue must be let go before the board is back, or the held press could land on it.
  MouseWaitRelease(1);
  CopyScreenPage(1);
  MouseShow();
}
