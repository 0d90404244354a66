// The generator, the shuffle and the deal. Called by the main loop at the start of every game,
// and by the solver, which deals onto records of its own.
#pragma once
#include <cstdint>

#include "game/records.h"

extern uint32_t randSeed;  // the whole state of the generator: set it to replay a deal

int Random(int n);  // 0..n-1
void Shuffle();
void Deal();

// Shuffle and Deal on records of the caller's own, leaving the game's alone. ShuffleInto advances
// seed as Shuffle advances randSeed; DealInto's cursor enters at 1, the running deck position,
// and leaves as the starting waste position, as stockPos does in Deal.
void ShuffleInto(uint32_t& seed, CardInfo (&cards)[53]);
void DealInto(int16_t rule, Pile (&pileSet)[lastFoundation + 1], int16_t (&stockSet)[53],
              int16_t& cursor);
