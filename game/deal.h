// The generator, the shuffle and the deal. Called by the main loop at the start of every game.
#pragma once
#include <cstdint>

extern uint32_t randSeed;  // the whole state of the generator: set it to replay a deal

int Random(int n);  // 0..n-1
void Shuffle();
void Deal();
