// Moves to the foundations and the win test. Called by the main loop (right presses, AUTO), by
// StartDrag (a press on a foundation), by Drop and by Hint.
#pragma once
#include <cstdint>

void ToFoundation(int x, int y, int16_t& moves);
void AutoPlay();
void FillFoundation(int f, bool& found);
void WinTest();  // sets gameWon when all four foundations hold 13 cards
