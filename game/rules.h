// Where a card may go, each rule written once, and the numbering of the cards. Called by the
// hand, the hint, the stock, the foundations, the deal, the solver's adapter and the tools.
#pragma once
#include "game/records.h"

// Cards are numbered as they are created: suit by suit, ace to king.
int CardNumber(int suit, int rank);
CardInfo CardOfNumber(int number);

// The waste shows a card: the stock's cursor is on a position that still holds one.
bool WasteShowsCard();
// The column takes a run headed by this rank and colour: a king on an empty column, otherwise
// the next lower rank in the other colour on its top card.
bool ColumnTakes(const Pile& column, int rank, int colour);
// The foundation that takes this card now, or 0 when it is not the next of its suit.
int TakingFoundation(CardRef card);
