// The stock's cursor turned by a dealing rule, on a stock of the caller's own. Called by the
// game's stock (game/stock.cpp) on its records, and by the solver tests' plain searcher, so that
// both turn as one.
#pragma once
#include <cstdint>

#include "game/records.h"

// Back to the present card before the cursor, or 0; with nothing left the cursor stays.
void CursorBack(const int16_t (&cards)[53], int16_t& cursor);
// One press of NEXT: false when the press does nothing at all, as once through from position 24.
bool TurnStock(const StockRule& rule, const int16_t (&cards)[53], int16_t& cursor, int16_t& passes);
