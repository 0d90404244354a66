// A sure sign of a lost position: columns whose face-down cards can never come up. Used by the
// search before it looks at a position's moves.
#pragma once

#include "solver/board.h"

// Reads deadEnds' refinements: wasteDeadEnds, hiddenHeads, stockParents, homeChains, emptyColumns
// and stockGroups.
bool BuriedForGood(const Board& b, const Layout& layout, const SolverReductions& cuts);
