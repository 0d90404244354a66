// The waste cursor and the dealing rules. Called by the main loop (stock and NEXT presses,
// self-play) and by the moves that take or return the waste card.
#pragma once

// After the waste card has been taken: the card beneath shows, or nothing.
void StockBack();
// One press of NEXT under dealRule, redrawn, waiting for the button's release.
void NextCard();
