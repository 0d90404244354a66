// Start-up, the deals and the event loop. Called by the mains of the window, the page and the
// runner; ends by Halt.
#pragma once
#include <cstdint>

extern int16_t selfIdle;
extern bool winShown;

// The first deal of the next run uses this seed (its deal number) instead of the clock's.
void SetFirstDeal(uint32_t seed);
// Fresh deals come only from seeds whose deals the solver proves winnable (--winnable).
void SetWinnableOnly(bool on);
[[noreturn]] void RunParvenna();
