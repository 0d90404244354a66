// The speaker and the clock. Called by the game's beep, the self-play pause and the seed.
#pragma once
#include <cstdint>

void Sound(int hz);
void NoSound();
void Delay(int ms);
uint32_t ClockSeed();
