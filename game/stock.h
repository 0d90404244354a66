// The waste cursor and the dealing rules. Called by the main loop (stock and NEXT presses,
// self-play) and by the moves that take or return the waste card.
#pragma once

void StockBack();
void StockForward();
void NextCard();
