// The window's title: the deal in play. Called by the main loop at every deal, and by the
// scripted runner when a run starts.
#pragma once
#include <cstdint>

// No deal yet: the title is the program's name.
void TitleNoDeal();
// The deal just dealt from this seed.
void NoteDeal(uint32_t seed);
