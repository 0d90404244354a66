// The game's globals back to the values the program starts with. Done before every test, and by
// EmptyBoard, so that no test restores what it changed.
#pragma once

void ResetGame();
