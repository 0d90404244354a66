/*
 * Fills a page with fixed text and holds it there while the player reads. InfoScreen writes the
 * two tables one string to a line, one table straight after the other, so their order here is the
 * order on the screen. The board is not drawn again afterwards; leaving the page only copies
 * screen page 1.
 */
#include "shell/info.h"

#include "pc/graphics.h"
#include "pc/mouse.h"
#include "pc/text.h"
#include "shell/pages.h"
#include "shell/stops.h"

// Justified to 68 columns by runs of blanks, which are part of the text.
static const char* const helpLines[18] = {
    "To move a card  or stack of cards,  point to the stack  and hold the",
    "left mouse button down and \"drag\" the card(s) to where you want them",
    "placed  and  release the button.   To move a card  from the top of a",
    "stack to the Aces pile, point to the card  and click the right mouse",
    "button  or point to the Aces stack  and click the left mouse button.",
    " ",
    "The AUTO button is used to move  ALL  cards that can be moved to the",
    "Aces piles.   Normally this is used to finish a game  once all cards",
    "have been displayed. The HINT button makes one play for you if there",
    "is one to make.   Use of the HINT button  is held against you if you",
    "win.   The SHOW button will display the cards in the stacks that are",
    "face down.  You cannot continue after using SHOW.",
    " ",
    "You can change the way this program  deals  cards  from the stack by",
    "pointing to the RULE button  and clicking.   The startup rule is the",
    "standard,  every  third  card.  Many people play Solitaire different",
    "ways and I hope I have your way included.",
    " ",
};

// The bound must match the strings: with fewer, the tail would be null pointers, which
// InfoScreen's loop would hand to WriteLine.
static const char* const authorLines[9] = {
    "If you enjoy Parvenna, please send a contribution of whatever you",
    "think it is worth. It pays for the disks and for the next game.",
    " ",
    "Quillfeather Software, attn. Parvenna",
    "17 Lantern Row, Millbrook Falls",
    "Evening BBS 555-0143 (2400 baud, 8N1)",
    " ",
    "Written with a Pascal compiler and its graphics library on a 286",
    "with an EGA card, a two-button mouse and a lot of coffee.",
};

void InfoScreen() {
  OpenPage();
  StartLines(helpText);
  for (const char* line : helpLines) WriteLine(line);
  // Set between the loops, so only the closing lines are grey.
  SetColor(lightGrey);
  for (const char* line : authorLines) WriteLine(line);
  MouseShow();
  HelpStops();
  WaitContinue();
  // The pointer is off while the copy replaces the picture beneath it.
  MouseHide();
  CopyScreenPage(1);
  MouseShow();
}
