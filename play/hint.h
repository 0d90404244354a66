// One computed move. Called by the main loop for HINT and on every self-play pass.
#pragma once

void Hint(bool quiet, bool& found);
void TryHintFor(int fromPile, int rank, int colour, int pickX, int pickY, bool& found);
