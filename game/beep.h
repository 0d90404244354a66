// The game's one sound. Called by a refused drop and a fruitless HINT.
#pragma once

void Beep();  // 220 Hz for 200 ms, only while beepOn is set
