// Start-up, the deals and the event loop. Called by the two main programs; ends by Halt.
#pragma once
#include <cstdint>

extern int16_t selfIdle;
extern bool winShown;

[[noreturn]] void RunParvenna();
