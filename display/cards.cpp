/*
 * Draws a card-sized area with its top left corner at (x, y). DrawCard first lays down the ground
 * with DrawBack, then adds indices, pips and, from the jack up, a court figure, all as characters
 * of the text fonts. The drawing colour is shared state: DrawBack changes it, while the text
 * helpers use whatever was set last. They do set their own justification and style.
 */
#include "display/cards.h"

#include <initializer_list>
#include <string>

#include "display/layout.h"
#include "game/records.h"
#include "pc/graphics.h"
#include "pc/text.h"

// The extern declaration in cards.h gives this const array external linkage; without it, it would
// be private to this file.
const uint8_t fillPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

namespace {

constexpr int brightBit = 8;  // turns blue into light blue, red into light red

struct Pip {
  int dx, dy;
  unsigned ranks;  // bit r set: drawn on rank r
};

constexpr unsigned Ranks(std::initializer_list<int> list) {
  unsigned bits = 0;
  // Ranks({1, 3}) sets bits 1 and 3, which is 10.
  for (int r : list) bits |= 1u << r;
  return bits;
}

constexpr unsigned fourToTen = Ranks({4, 5, 6, 7, 8, 9, 10});

// Offsets are from the card's corner to the symbol's middle. Each rank from 1 to 10 must appear in
// as many rows as it has pips: 8 has the four corners, two at the sides and two in the middle
// column.
constexpr Pip pips[] = {
    {23, 25, Ranks({1, 3, 5, 9})},
    {23, 8, Ranks({2, 3})},
    {23, 42, Ranks({2, 3})},
    {15, 8, fourToTen},
    {31, 8, fourToTen},
    {15, 42, fourToTen},
    {31, 42, fourToTen},
    {15, 25, Ranks({6, 7, 8})},
    {31, 25, Ranks({6, 7, 8})},
    {23, 16, Ranks({7, 8})},
    {23, 34, Ranks({8})},
    {15, 19, Ranks({9, 10})},
    {15, 31, Ranks({9, 10})},
    {31, 19, Ranks({9, 10})},
    {31, 31, Ranks({9, 10})},
    {23, 13, Ranks({10})},
    {23, 36, Ranks({10})},
};

// The leading space fills index 0, so rank 1 finds A and rank 10 finds T.
constexpr char indexChars[] = " A23456789TJQK";
constexpr int jack = 11;
constexpr int king = 13;
constexpr char jackFace = 1;
constexpr char courtFace = 2;
constexpr char courtBody = '}';
constexpr char crown = static_cast<char>(0xF0);

std::string Glyph(char code) { return std::string(1, code); }

void DrawIndices(int x, int y, int rank, const std::string& symbol) {
  SetTextJustify(LeftText, TopText);
  SetTextStyle(DefaultFont, HorizDir, 1);
  std::string index = Glyph(indexChars[rank]);
  OutTextXY(x + 2, y + 2, index);
  OutTextXY(x + 38, y + 42, index);
  bool pipCard = rank >= 2 && rank <= 10;
  if (pipCard) {
    // The symbol goes under the letter here; beside it, it would run into the corner pip centred
    // on (15, 8).
    OutTextXY(x + 2, y + 10, symbol);
    OutTextXY(x + 38, y + 32, symbol);
  } else {
    OutTextXY(x + 12, y + 2, symbol);
    OutTextXY(x + 26, y + 42, symbol);
  }
}

void DrawPips(int x, int y, int rank, const std::string& symbol) {
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 1);
  for (const Pip& pip : pips) {
    if (pip.ranks & (1u << rank)) OutTextXY(x + pip.dx, y + pip.dy, symbol);
  }
}

void DrawCourt(int x, int y, int rank) {
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 2);
  // Queen and king share a face; only the king gets the extra glyph at the end.
  OutTextXY(x + 23, y + 25, Glyph(rank == jack ? jackFace : courtFace));
  SetTextStyle(DefaultFont, VertDir, 2);
  OutTextXY(x + 24, y + 34, Glyph(courtBody));
  if (rank == king) OutTextXY(x + 24, y + 16, Glyph(crown));
}

// The marker is an ace on the table; a suit colour equal to the table would vanish.
int MarkerColour(int suit) {
  int colour = suit <= 2 ? red : blue;
  return colour == bgColour ? colour + brightBit : colour;
}

}  // namespace

void DrawEmpty(int x, int y) {
  SetColor(bgIndex);
  SetFillStyle(SolidFill, bgIndex);
  // Bar draws no outline, so a card's frame is painted over as well.
  Bar(x, y, x + cardRight, y + cardBottom);
}

void DrawBack(int x, int y, int colour) {
  // The frame must differ from the fill to be seen, so each ground gets its own line colour.
  if (colour == bgIndex) {
    SetColor(darkGrey);
  } else {
    SetColor(colour == blue ? lightBlue : white);
  }
  if (colour == blue) {
    SetFillPattern(fillPattern, blue);
  } else {
    SetFillStyle(SolidFill, colour);
  }
  // With depth 0, Bar3D is a flat bar outlined in the colour set above.
  Bar3D(x, y, x + cardRight, y + cardBottom, 0, false);
}

void DrawCard(int card, int x, int y, bool placeholder) {
  // For a placeholder, card is a suit rather than a card number, and rank stays 1, so the code
  // below draws an ace.
  int16_t suit = static_cast<int16_t>(card);
  int16_t rank = 1;
  int16_t colour = 0;
  if (placeholder) {
    colour = static_cast<int16_t>(MarkerColour(suit));
    DrawBack(x, y, bgIndex);
  } else {
    int16_t ref = 0;
    LookupCard(static_cast<CardRef>(card), suit, rank, colour, ref);
    DrawBack(x, y, lightGrey);
  }
  // Suit 1 gives character 3, and the others follow in order.
  std::string symbol = Glyph(static_cast<char>(suit + 2));
  // Has to come after DrawBack, which leaves the frame's colour set.
  SetColor(colour);
  DrawIndices(x, y, rank, symbol);
  DrawPips(x, y, rank, symbol);
  if (rank >= jack) DrawCourt(x, y, rank);
}
