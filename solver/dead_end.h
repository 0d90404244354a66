// A sure sign of a lost position: columns whose face-down cards can never come up. Used by the
// search before it looks at a position's moves.
#pragma once

#include "solver/board.h"

// With wastePile, under one pass the cards under the waste card count as buried too; with
// hiddenHeads, so do those under each face-down card (or waste card), which must leave first.
bool BuriedForGood(const Board& b, const Layout& layout, bool wastePile, bool hiddenHeads);
